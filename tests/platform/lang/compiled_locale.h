#pragma once
// A German UTF-8 locale built with localedef into a private directory, once per test
// program, and found through LOCPATH: it has "," as decimal character and a real
// collating order, whatever locales the machine has installed.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx::lang::testing {

class CompiledLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  // Builds the locale on first use and points LOCPATH at it; false when localedef or
  // its sources (Debian package locales) are missing.
  static bool Ready() {
    static const bool ready = Build();
    return ready;
  }

 private:
  static bool Build() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qx-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" +
                                (root / kName).string() + "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    static const struct Cleanup {
      ~Cleanup() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
      }
    } cleanup;
    if (!std::filesystem::exists(root / kName / "LC_COLLATE")) return false;
    ::setenv("LOCPATH", root.c_str(), 1);
    return true;
  }
};

// Sets one locale category for the length of a scope.
class ScopedLocale {
 public:
  ScopedLocale(int category, const char* name)
      : category_(category), saved_(std::setlocale(category, nullptr)) {
    ok_ = std::setlocale(category, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(category_, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  int category_;
  std::string saved_;
  bool ok_ = false;
};

}  // namespace qx::lang::testing
