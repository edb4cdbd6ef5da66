#pragma once
// The whole program on a virtual terminal, in a fresh scratch directory that is the
// current directory for the length of one test (the program reads and deletes files of
// the current directory).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/lang/files.h"
#include "platform/term/virtual_terminal.h"
#include "shell/qxhelp.h"
#include "support/screen_words.h"
#include "support/temp_dir.h"

namespace qx::test {

class AppTest : public ::testing::Test {
 protected:
  // The scratch directory, as an absolute path without symbolic links.
  const std::filesystem::path& Dir() const { return dir_.Path(); }
  const support::TempDir& Scratch() const { return dir_; }

  void WriteFile(const std::string& name, std::string_view bytes) { dir_.Write(name, bytes); }
  std::string ReadFile(const std::string& name) const { return dir_.Read(name); }
  // True for a dangling symbolic link too: it is an entry of the directory.
  bool Exists(const std::string& name) const { return dir_.Exists(name); }

  void CopyExample(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(QX_EXAMPLES) / name, dir_.PathOf(name),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Runs the program; every step of the script must have been used by then, so that no
  // checkpoint is silently skipped.
  shell::Outcome Run(const shell::Request& request = {}) {
    shell::Outcome outcome = shell::RunQxHelp(vt, vt, request);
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
  support::CurrentTempDir dir_;
};

}  // namespace qx::test

using qx::test::AppTest;
