/*
 * Fills the file through one descriptor, then reopens it read-only, so reads through fd() start at
 * offset 0; the destructor closes that descriptor and deletes the path.
 */
#pragma once
// A scratch file with given bytes, open for reading, removed at the end of the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qx::helpfile::test {

class TempFile {
 public:
  explicit TempFile(std::string_view bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qxhelp-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    EXPECT_GE(fd, 0);
    // mkstemp has replaced the X's in pattern by now, so this is the real name.
    path_ = pattern;
    // write may take fewer bytes than asked; empty input leaves an empty file.
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      EXPECT_GT(n, 0);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
    fd_ = open(path_.c_str(), O_RDONLY);
    EXPECT_GE(fd_, 0);
  }
  ~TempFile() {
    close(fd_);
    std::filesystem::remove(path_);
  }
  // A copy would close the same descriptor twice.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace qx::helpfile::test
