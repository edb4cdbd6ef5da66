#pragma once
// A German UTF-8 locale built with localedef into a private directory, once per test
// program, and found through LOCPATH: it has "," as decimal character and a real
// collating order, whatever locales the machine has installed, and needs no root.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace qx::support {

class CompiledLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  // Builds the locale on first use and points LOCPATH at it; fails with localedef's own
  // words when it or its sources (Debian package locales) are missing.
  static ::testing::AssertionResult Ready() {
    static const std::string failure = Build();
    if (failure.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure;
  }

 private:
  // An empty text once the locale is in place, else why not.
  static std::string Build() {
    static const TempDir dir;  // removed when the program ends
    const std::filesystem::path& root = dir.Path();
    // -c: the Debian sources draw warnings that would otherwise stop it.
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" +
                                (root / kName).string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
      ::pclose(pipe);
    }
    if (!std::filesystem::exists(root / kName / "LC_NUMERIC") ||
        !std::filesystem::exists(root / kName / "LC_COLLATE")) {
      return std::string("localedef could not build ") + kName +
             " (it and its sources come with the Debian package locales): " + output;
    }
    ::setenv("LOCPATH", root.c_str(), 1);
    return "";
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

}  // namespace qx::support
