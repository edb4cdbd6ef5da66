#pragma once
// The help engine on a live forms runtime and a virtual terminal, with help files in a
// scratch directory. The help window can be made visible without a modal loop, so that
// engine procedures return at once; message boxes are answered by the script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "help/help.h"
#include "help/help_module.h"
#include "platform/lang/files.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/runtime.h"
#include "support/help_file_text.h"
#include "support/screen_words.h"
#include "support/temp_dir.h"

namespace qx::help::test {

class HelpTest : public ::testing::Test {
 protected:
  HelpTest() {
    ResetModuleState();
    RegisterForms(runtime);
    runtime.SetAppearance(ui::Setting::AccessKeyColor, 15);
  }
  ~HelpTest() override {
    EXPECT_TRUE(vt.ScriptDone()) << "a scripted message or key was never used";
    lang::FileTable().CloseAll();
  }

  const std::filesystem::path& Dir() const { return dir_.Path(); }
  std::string PathOf(const std::string& name) const { return dir_.PathOf(name).string(); }
  void WriteFile(const std::string& name, std::string_view bytes) { dir_.Write(name, bytes); }

  // Writes the help file and registers it by its full path; the registration's result.
  int Register(std::string_view bytes, const std::string& name = "QX.HLP") {
    WriteFile(name, bytes);
    std::string path = PathOf(name);
    int result = 0;
    HelpRegister(path, result);
    return result;
  }

  // The help window on screen, as start-up shows it after the first topic, but with no
  // modal loop waiting: later topic changes return to the test.
  void OpenWindow() { runtime.ShowModeless(*HELP::frmHelpMain); }

  void Show(std::string topic) { HelpShowTopic(topic); }

  // The next message box must show text; it is closed with Enter.
  void ExpectMessage(const std::string& text) {
    vt.Checkpoint([this, text] {
        EXPECT_TRUE(support::ShowsWords(vt.Text(), text))
            << "no message \"" << text << "\" in\n" << vt.Text();
      })
        .Key(term::key::Enter);
  }

  // The text area's own image: row r as text, and the colours of one cell.
  std::string Row(int r) const { return HELP::pctBackground().Image().RowText(r); }
  int ForeAt(int x, int r) const { return screen::ForeOf(HELP::pctBackground().Image().At(x, r).attr); }
  int Rows() const { return HELP::pctBackground().ClientHeight(); }
  int Columns() const { return HELP::pctBackground().ClientWidth(); }

  ui::Control& Button(const char* name) const { return HELP::frmHelpMain->Find(name); }

  term::VirtualTerminal vt{80, 25};
  ui::Runtime runtime{vt, vt};

 private:
  const support::TempDir dir_;
};

using support::HelpFile;

}  // namespace qx::help::test
