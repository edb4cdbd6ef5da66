#pragma once
// Scratch space for tests: a fresh directory under the system's temporary directory,
// removed with all it holds when the test is done; a file of given bytes open for
// reading; and the current directory changed for the length of a scope (the program
// works on files of the current directory).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace qx::support {

class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "qxtest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                              std::error_code(errno, std::generic_category()));
    }
    path_ = std::filesystem::canonical(pattern);
  }
  ~TempDir() {
    std::error_code ignored;
    // A test may have taken the permissions away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute, without symbolic links.
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PathOf(std::string_view name) const { return path_ / name; }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
      throw std::filesystem::filesystem_error("cannot write", PathOf(name),
                                              std::make_error_code(std::errc::io_error));
    }
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // True for a dangling symbolic link too: it is an entry of the directory.
  bool Exists(std::string_view name) const {
    return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name)));
  }

 private:
  std::filesystem::path path_;
};

// A file holding the bytes, open for reading by its descriptor.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes) {
    dir_.Write("file", bytes);
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      throw std::filesystem::filesystem_error("open", path_, std::error_code(errno, std::generic_category()));
    }
  }
  ~TempFile() { ::close(fd_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  const TempDir dir_;
  const std::string path_ = dir_.PathOf("file").string();
  int fd_ = -1;
};

class CurrentDir {
 public:
  explicit CurrentDir(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~CurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

 private:
  std::filesystem::path saved_;
};

// A fresh directory that is the current directory while it lives.
class CurrentTempDir : public TempDir {
 private:
  CurrentDir current_{Path()};
};

}  // namespace qx::support
