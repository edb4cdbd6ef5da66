#pragma once
// Journeys through the help viewer, the whole program on the virtual terminal. A journey
// is a list of steps; each runs when the program next waits for input, looks at the
// screen and the state, and adds the input that follows it, so a step can click what an
// earlier one brought on screen.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "help/help_module.h"
#include "support/help_file_text.h"

namespace qx::test {

using support::HelpFile;
using support::Link;

class HelpAppTest : public AppTest {
 protected:
  using Lines = std::vector<std::string>;

  static Lines Numbered(const std::string& prefix, int count) {
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
  }

  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

  shell::Outcome RunJourney(const shell::Request& request = {}) {
    if (!steps_.empty()) vt.Checkpoint([this] { NextStep(); });
    return Run(request);
  }

  // The text area as the screen shows it.
  screen::Rect TextArea() const { return help::HELP::pctBackground().ScreenRect(); }
  std::string TextRow(int row) const {
    const screen::Rect r = TextArea();
    return vt.Row(r.y + row).substr(static_cast<std::size_t>(r.x), static_cast<std::size_t>(r.width));
  }
  // The row's text without trailing blanks.
  std::string Shown(int row) const {
    std::string s = TextRow(row);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  int Rows() const { return TextArea().height; }
  int Columns() const { return TextArea().width; }
  std::string Title() const { return help::HELP::frmHelpMain->Caption(); }
  bool HelpWindowShown() const {
    return help::HELP::frmHelpMain.Loaded() && help::HELP::frmHelpMain->Visible();
  }
  bool DialogShown() const {
    return help::HELP::frmHelpUtils.Loaded() && help::HELP::frmHelpUtils->Visible();
  }

  // Clicks the middle of a control of the help window or the dialog.
  void ClickControl(ui::FormRef form, const char* name) {
    const screen::Rect r = form->Find(name).ScreenRect();
    vt.Click(r.x + r.width / 2, r.y + r.height / 2);
  }
  void ClickButton(const char* name) { ClickControl(help::HELP::frmHelpMain, name); }
  // Clicks the text area at its row and column, from 0.
  void ClickText(int column, int row) { vt.Click(TextArea().x + column, TextArea().y + row); }

  // Whether the cell of the text area shows its character in colour.
  int ForeAt(int column, int row) const {
    return screen::ForeOf(vt.Screen().At(TextArea().x + column, TextArea().y + row).attr);
  }

 private:
  void NextStep() {
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    if (!steps_.empty()) vt.Checkpoint([this] { NextStep(); });
  }
  std::deque<std::function<void()>> steps_;
};

}  // namespace qx::test

using qx::test::HelpAppTest;
