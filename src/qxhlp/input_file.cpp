#include "qxhlp/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace qx::qxhlp {

int OpenInput(const std::string& path, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw std::runtime_error(path + ": cannot open");
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw std::runtime_error(path + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string ReadInput(const std::string& path) {
  struct stat st {};
  const int fd = OpenInput(path, st);
  // Read into a buffer of the file's size, so that it is not copied as it grows; then
  // whatever the file has gained since.
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  char more[1 << 16];
  for (;;) {
    const bool inside = got < text.size();
    const ssize_t n = inside ? ::read(fd, text.data() + got, text.size() - got) : ::read(fd, more, sizeof more);
    if (n > 0) {
      if (!inside) text.append(more, static_cast<std::size_t>(n));
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ::close(fd);
      throw std::runtime_error(path + ": cannot read");
    }
  }
  ::close(fd);
  text.resize(got);
  return text;
}

}  // namespace qx::qxhlp
