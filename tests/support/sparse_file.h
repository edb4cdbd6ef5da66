#pragma once
// A help file with a line of gigabytes that costs no disk: the line's bulk is a hole,
// which reads as NUL bytes (each a column of code page 437 text). The file is made in
// /dev/shm where there is one: a hole of tmpfs is read from the zero page, while most
// other file systems fill a page of memory with zeros for each page of the hole read.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "support/temp_dir.h"

namespace qx::support {

inline std::filesystem::path SparseParent() {
  const std::filesystem::path shm = "/dev/shm";
  return ::access(shm.c_str(), W_OK | X_OK) == 0 ? shm : std::filesystem::temp_directory_path();
}

// A scratch directory for such files.
class SparseDir : public TempDir {
 public:
  SparseDir() : TempDir(SparseParent()) {}
};

// Writes before, then holes NUL bytes left as a hole, then after.
inline void WriteWithHole(const std::filesystem::path& path, std::string_view before, std::int64_t holes,
                          std::string_view after) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const auto size = static_cast<off_t>(before.size()) + holes;
  const bool written = fd >= 0 && ::write(fd, before.data(), before.size()) == static_cast<ssize_t>(before.size()) &&
                       ::ftruncate(fd, size) == 0 &&
                       ::pwrite(fd, after.data(), after.size(), size) == static_cast<ssize_t>(after.size());
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!written) throw std::filesystem::filesystem_error("sparse file", path, std::error_code(error, std::generic_category()));
}

}  // namespace qx::support
