/*
 * The constructor creates the directory and enters it, and the destructor goes back before
 * deleting it. The current directory belongs to the whole process, so objects must be nested, not
 * overlapped.
 */
#pragma once
// A fresh temporary directory made current for the length of a test, then removed.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <iterator>

namespace qx::lang::testing {

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-lang-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error(
        "mkdtemp", std::error_code(errno, std::generic_category()));
    // Resolves symbolic links, so that path() agrees with the current directory the system
    // reports.
    path_ = std::filesystem::canonical(pattern);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(saved_);
    // With an error code remove_all reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  static void Write(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path saved_;
};

}  // namespace qx::lang::testing
