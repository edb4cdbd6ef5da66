#pragma once
// The whole program on a virtual terminal, in a fresh scratch directory that is the
// current directory for the length of one test (the program reads and deletes files of
// the current directory).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/lang/files.h"
#include "platform/term/virtual_terminal.h"
#include "shell/qxhelp.h"
#include "support/screen_words.h"

namespace qx::test {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "qxapp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = std::filesystem::canonical(pattern);
    std::filesystem::current_path(dir_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // A test may have made the directory read-only.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  // The scratch directory, as an absolute path without symbolic links.
  const std::filesystem::path& Dir() const { return dir_; }

  void WriteFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << name;
  }

  std::string ReadFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // True for a dangling symbolic link too: it is an entry of the directory.
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::symlink_status(dir_ / name));
  }

  void CopyExample(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(QX_EXAMPLES) / name, dir_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Runs the program; every step of the script must have been used by then, so that no
  // checkpoint is silently skipped.
  shell::Outcome Run() {
    shell::Outcome outcome = shell::RunQxHelp(vt, vt);
    EXPECT_TRUE(vt.ScriptDone()) << "the program ended before its input script";
    return outcome;
  }

  // Whether the screen shows the words of text one after the other in reading order, as a
  // message box shows a message that it breaks over several lines.
  bool ShowsText(std::string_view text) const { return Shows(vt.Text(), text); }
  // The same for a screen's text kept from earlier (VirtualTerminal::Text()).
  static bool Shows(std::string_view screenText, std::string_view text) {
    return support::ShowsWords(screenText, text);
  }

  // Whether any file number of the language is still open.
  static bool AnyFileOpen() {
    for (int number = 1; number <= 255; ++number) {
      if (lang::FileTable().IsOpen(number)) return true;
    }
    return false;
  }

  term::VirtualTerminal vt{80, 25};

 private:
  std::filesystem::path previous_, dir_;
};

}  // namespace qx::test

using qx::test::AppTest;
