// HELPF: the help window. Its text area holds the focus and turns keys into the window's
// commands through the key table (help_keys.h); every handler gives the focus back to it.
#include "help/help_window.h"

#include <algorithm>

#include "help/help_keys.h"
#include "help/help_module.h"
#include "platform/lang/files.h"

namespace qx::help::HELPF {

using namespace HELP;

namespace {

constexpr int kStartLines = 50;

// Takes a control name from HelpMainLayout, such as "cmdBack".
bool Enabled(const char* button) { return frmHelpMain->Find(button).Enabled(); }

}  // namespace

void frmHelpMain_Load() {
  strHelpLine.Resize(kStartLines);
  // The position is set before the scroll bars are, so that a redraw started by their Change
  // handlers finds valid values.
  intTopLine = intLeftColumn = 1;
  hscHelp().SetValue(1);
  vscHelp().SetValue(1);
  frmHelpMain->Centre();
}

void frmHelpMain_Resize() {
  // A window this low has no room under the buttons; the text area and the scroll ranges then stay
  // as they were.
  if (frmHelpMain->ClientHeight() > 3) {
    ui::PictureBox& text = pctBackground();
    text.Move(0, intButtonRowHeight, frmHelpMain->ClientWidth(),
              frmHelpMain->ClientHeight() - intButtonRowHeight);
    // A page is the height of the text area: 20 rows less a button row of 3 gives 17.
    vscHelp().SetLargeChange(frmHelpMain->ClientHeight() - intButtonRowHeight);
    // The last column from which the longest line still fills the area: 100 characters in 76
    // columns give 25, showing 25 to 100. A topic narrower than the area gives 1, so there is
    // nothing to scroll.
    hscHelp().SetMax(std::max(intLongestLine - text.ClientWidth() + 1, 1));
    // The same sum for lines, from the number counted so far: 60 lines in 17 rows give 44.
    vscHelp().SetMax(std::max(static_cast<int>(strHelpLine.CountSoFar()) - text.ClientHeight() + 1, 1));
  }
  HelpDrawPage(intTopLine, intLeftColumn);
  // A topic that could not be read has closed the window.
  if (!frmHelpMain.Loaded()) return;
  pctBackground().SetFocus();
}

// Zero marks the help file as closed, which is what makes EnsureRegistered register it again
// later. Cancel is left alone, so this handler does not stop the unloading.
void frmHelpMain_Unload(int& /*Cancel*/) {
  lang::FileTable().Close(intHelpFile);
  intHelpFile = 0;
}

// The text area is a picture box of the window: refreshing the window brings its new
// image to the screen.
void hscHelp_Change() {
  HelpDrawPage(intTopLine, hscHelp().Value());
  // Drawing can close the window when the topic cannot be read. Without this return, the next use
  // of frmHelpMain would load it again.
  if (!frmHelpMain.Loaded()) return;
  frmHelpMain->Refresh();
  pctBackground().SetFocus();
}

void vscHelp_Change() {
  HelpDrawPage(vscHelp().Value(), intLeftColumn);
  if (!frmHelpMain.Loaded()) return;
  frmHelpMain->Refresh();
  if (pctBackground().Visible()) pctBackground().SetFocus();
}

namespace {

// The window's commands, whichever key gave them. Moving a scroll bar fires its Change
// handler, which redraws.
void HelpDoCommand(HelpCommand command) {
  // These references hold only while the window is loaded. Following a link, Cancel or Close can
  // unload it, so no case may use them after such a call.
  ui::ScrollBar& columns = hscHelp();
  ui::ScrollBar& lines = vscHelp();
  switch (command) {
    case HelpCommand::FollowLink: HelpFollowLink(); break;
    case HelpCommand::NextLink: HelpSelectLink(false); break;
    case HelpCommand::PreviousLink: HelpSelectLink(true); break;
    case HelpCommand::LineUp:
      if (lines.Value() > 1) lines.SetValue(lines.Value() - 1);
      break;
    case HelpCommand::LineDown:
      if (lines.Value() < lines.Max()) lines.SetValue(lines.Value() + 1);
      break;
    case HelpCommand::PageUp:
      lines.SetValue(std::max(lines.Value() - lines.LargeChange(), 1));
      break;
    case HelpCommand::PageDown:
      lines.SetValue(std::min(lines.Value() + lines.LargeChange(), lines.Max()));
      break;
    case HelpCommand::FirstLine: lines.SetValue(1); break;
    case HelpCommand::LastPage: lines.SetValue(lines.Max()); break;
    case HelpCommand::ColumnLeft:
      if (columns.Value() > 1) columns.SetValue(columns.Value() - 1);
      break;
    case HelpCommand::ColumnRight:
      if (columns.Value() < columns.Max()) columns.SetValue(columns.Value() + 1);
      break;
    case HelpCommand::FirstColumn: columns.SetValue(1); break;
    case HelpCommand::LastColumn: columns.SetValue(columns.Max()); break;
    case HelpCommand::Contents: cmdContents_Click(); break;
    case HelpCommand::Index: cmdIndex_Click(); break;
    case HelpCommand::Back:
      // A key reaches this point even when the button is disabled, so the state is tested here;
      // cmdBack_Click itself does not check that there is a topic to go back to.
      if (Enabled("cmdBack")) cmdBack_Click();
      break;
    case HelpCommand::History:
      if (Enabled("cmdHistory")) cmdHistory_Click();
      break;
    case HelpCommand::Cancel: cmdCancel_Click(); break;
    case HelpCommand::Close: HelpClose(); break;
    case HelpCommand::Find: HelpFind(); break;
    case HelpCommand::FindNext: HelpFindNext(false); break;
    case HelpCommand::FindPrevious: HelpFindNext(true); break;
    case HelpCommand::SearchAll: HelpSearchAll(); break;
    case HelpCommand::Copy: HelpCopy(); break;
  }
}

}  // namespace

// Enter and Esc are bound to KeyPress only and the arrows to KeyUp only, so a key raising both
// events acts once.
void pctBackground_KeyPress(int& KeyAscii) {
  if (const auto command = HelpKeyPressCommand(KeyAscii)) HelpDoCommand(*command);
}

void pctBackground_KeyUp(int& KeyCode, int& Shift) {
  if (const auto command = HelpKeyUpCommand(KeyCode, Shift)) HelpDoCommand(*command);
}

void pctBackground_MouseUp(int& /*Button*/, int& /*Shift*/, float& X, float& Y) {
  HelpClickLink(X, Y);
}

// The focus moves before the topic is shown, because a failure there can close the window and
// touching the text area afterwards would load it again.
void cmdContents_Click() {
  pctBackground().SetFocus();
  // HelpShowTopic takes a reference that is not const, so a literal cannot be passed directly.
  std::string topic = "Contents";
  HelpShowTopic(topic);
}

void cmdIndex_Click() { HelpSearch(); }

// Needs at least two topics in the history. With A, B and C in elements 1 to 3, the count goes
// from 3 to 1 and element 2, B, is shown.
void cmdBack_Click() {
  intHistoryCount -= 2;
  pctBackground().SetFocus();
  // A copy, so that changes to strHistory during the call cannot reach the argument.
  std::string previous = strHistory[static_cast<std::size_t>(intHistoryCount) + 1];
  HelpShowTopic(previous);
}

void cmdHistory_Click() { HelpHistory(); }

// Unloading comes last, since any later use of the text area would load the window again. It also
// runs frmHelpMain_Unload, which closes the help file.
void cmdCancel_Click() {
  pctBackground().SetFocus();
  frmHelpMain.Unload();
}

}  // namespace qx::help::HELPF
