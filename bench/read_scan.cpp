// The reference a viewer that registers the whole file first is compared with: read the
// whole file into a page-aligned buffer, count its lines, then print its first 20 lines
// and the count, and wait for a line of input (so that its memory can be read).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_scan FILE\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  char* block = static_cast<char*>(std::aligned_alloc(4096, kBlock));
  long long lines = 0;
  for (;;) {
    const ssize_t got = read(fd, block, kBlock);
    if (got <= 0) break;
    const char* p = block;
    const char* end = block + got;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
      ++lines;
      ++p;
    }
  }
  const ssize_t head = pread(fd, block, kBlock, 0);
  std::string out;
  int shown = 0;
  for (ssize_t i = 0; i < head && shown < 20; ++i) {
    out += block[i];
    if (block[i] == '\n') ++shown;
  }
  out += "lines: " + std::to_string(lines) + "\r\n";
  if (write(STDOUT_FILENO, out.data(), out.size()) < 0) return 1;
  char key[16];
  while (read(STDIN_FILENO, key, sizeof key) > 0 && key[0] != 'q') {
  }
  std::free(block);
  close(fd);
  return 0;
}
