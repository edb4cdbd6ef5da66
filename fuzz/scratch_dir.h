#pragma once
// The program works on files of the current directory, so each input runs inside a
// directory of the fuzzer's own, made once per process and removed at exit. The fuzzer
// itself sees its starting directory between inputs, so that relative corpus paths work;
// crash files are written while an input runs, so give -artifact_prefix an absolute path.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace qx::fuzz {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qxfuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Die("scratch directory");
    path_ = pattern;
    home_ = open(".", O_RDONLY | O_DIRECTORY);
    if (home_ < 0) Die("current directory");
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  void Enter() const {
    if (chdir(path_.c_str()) != 0) Die("enter scratch directory");
  }
  void Leave() const {
    if (fchdir(home_) != 0) Die("leave scratch directory");
  }

 private:
  [[noreturn]] static void Die(const char* what) {
    std::perror(what);
    std::abort();
  }
  std::filesystem::path path_;
  int home_ = -1;
};

// For the length of one input.
class InScratch {
 public:
  InScratch() {
    static const ScratchDirectory dir;
    dir_ = &dir;
    dir_->Enter();
  }
  ~InScratch() { dir_->Leave(); }
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  const ScratchDirectory* dir_;
};

// A new file each time: truncating one makes ext4 write it back to the disk when it is
// closed, which costs more than the rest of an input.
inline void WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::remove(name);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.good()) {
    std::perror(name);
    std::abort();
  }
}

}  // namespace qx::fuzz
