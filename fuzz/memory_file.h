#pragma once
// A help file in memory, for the fuzzers that need no directory: a descriptor that the
// scan reads, and a path under /proc that the engine opens as a file of that name.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qx::fuzz {

class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("QX.HLP", MFD_CLOEXEC)) {
    if (fd_ < 0) Die();
  }
  explicit MemoryFile(std::string_view bytes) : MemoryFile() { Replace(bytes); }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  void Replace(std::string_view bytes) const {
    if (ftruncate(fd_, 0) != 0 ||
        pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
      Die();
  }
  int fd() const { return fd_; }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  [[noreturn]] static void Die() {
    std::perror("memory file");
    std::abort();
  }
  int fd_;
};

}  // namespace qx::fuzz
