// HELPF: the help window. Its text area holds the focus and maps keys to the window's
// actions; every handler gives the focus back to it.
#include "help/help_window.h"

#include <algorithm>

#include "help/help_module.h"
#include "platform/lang/files.h"
#include "platform/term/events.h"

namespace qx::help::HELPF {

using namespace HELP;

namespace {

constexpr int kStartLines = 50;
// Relies on the function keys having consecutive codes.
constexpr int kF3 = term::key::F1 + 2;

bool Enabled(const char* button) { return frmHelpMain->Find(button).Enabled(); }

}  // namespace

void frmHelpMain_Load() {
  strHelpLine.Resize(kStartLines);
  intTopLine = intLeftColumn = 1;
  hscHelp().SetValue(1);
  vscHelp().SetValue(1);
  frmHelpMain->Centre();
}

void frmHelpMain_Resize() {
  // HelpSetOptions makes the button row 3 rows high or 0, so a client height above 3 leaves the
  // text area at least one row.
  if (frmHelpMain->ClientHeight() > 3) {
    ui::PictureBox& text = pctBackground();
    text.Move(0, intButtonRowHeight, frmHelpMain->ClientWidth(),
              frmHelpMain->ClientHeight() - intButtonRowHeight);
    vscHelp().SetLargeChange(frmHelpMain->ClientHeight() - intButtonRowHeight);
    // Move comes first, as both ranges use the text area's new size. With a longest line of 100
    // and a width of 80 the last left column is 21, showing columns 21 to 100; the floor of 1
    // covers text that fits.
    hscHelp().SetMax(std::max(intLongestLine - text.ClientWidth() + 1, 1));
    vscHelp().SetMax(std::max(static_cast<int>(strHelpLine.CountSoFar()) - text.ClientHeight() + 1, 1));
  }
  HelpDrawPage(intTopLine, intLeftColumn);
  // A topic that could not be read has closed the window.
  if (!frmHelpMain.Loaded()) return;
  pctBackground().SetFocus();
}

void frmHelpMain_Unload(int& /*Cancel*/) {
  lang::FileTable().Close(intHelpFile);
  // Zero stands for no open help file, and HelpSetOptions then refuses its settings.
  intHelpFile = 0;
}

// The text area is a picture box of the window: refreshing the window brings its new
// image to the screen.
void hscHelp_Change() {
  HelpDrawPage(intTopLine, hscHelp().Value());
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

void pctBackground_KeyPress(int& KeyAscii) {
  switch (KeyAscii) {
    case term::key::Enter:
      HelpFollowLink();
      break;
    case term::key::Escape:
      HelpClose();
      break;
    case 'O': case 'o':
      cmdContents_Click();
      break;
    case 'I': case 'i':
      cmdIndex_Click();
      break;
    case 'B': case 'b':
      // The key calls the handler directly, so the button's enabled state has to be tested here;
      // cmdBack_Click makes no such test.
      if (Enabled("cmdBack")) cmdBack_Click();
      break;
    case 'T': case 't':
      if (Enabled("cmdHistory")) cmdHistory_Click();
      break;
    case 'C': case 'c':
      cmdCancel_Click();
      break;
    case '/':
      HelpFind();
      break;
    // The one letter whose case matters: n passes false and N true, the same as F3 and Shift+F3.
    case 'n':
      HelpFindNext(false);
      break;
    case 'N':
      HelpFindNext(true);
      break;
    case 'S': case 's':
      HelpSearchAll();
      break;
    case 'Y': case 'y':
      HelpCopy();
      break;
    default:
      break;
  }
}

// Scrolling keys only set a scroll bar's value, kept between 1 and its maximum; drawing the page
// is left to hscHelp_Change and vscHelp_Change. Without Ctrl, Home and End move across the
// columns, with it through the lines.
void pctBackground_KeyUp(int& KeyCode, int& Shift) {
  ui::ScrollBar& columns = hscHelp();
  ui::ScrollBar& lines = vscHelp();
  const bool ctrl = (Shift & term::shift::Ctrl) != 0;
  switch (KeyCode) {
    case term::key::Tab:
      HelpSelectLink((Shift & term::shift::Shift) != 0);
      break;
    case term::key::Insert:
      if (ctrl) HelpCopy();
      break;
    case term::key::Right:
      if (columns.Value() < columns.Max()) columns.SetValue(columns.Value() + 1);
      break;
    case term::key::Left:
      if (columns.Value() > 1) columns.SetValue(columns.Value() - 1);
      break;
    case term::key::Up:
      if (lines.Value() > 1) lines.SetValue(lines.Value() - 1);
      break;
    case term::key::Down:
      if (lines.Value() < lines.Max()) lines.SetValue(lines.Value() + 1);
      break;
    case term::key::Home:
      (ctrl ? lines : columns).SetValue(1);
      break;
    case term::key::End:
      if (ctrl) lines.SetValue(lines.Max()); else columns.SetValue(columns.Max());
      break;
    case term::key::PageUp:
      lines.SetValue(std::max(lines.Value() - lines.LargeChange(), 1));
      break;
    case term::key::PageDown:
      lines.SetValue(std::min(lines.Value() + lines.LargeChange(), lines.Max()));
      break;
    case kF3:
      HelpFindNext((Shift & term::shift::Shift) != 0);
      break;
    default:
      break;
  }
}

void pctBackground_MouseUp(int& /*Button*/, int& /*Shift*/, float& X, float& Y) {
  HelpClickLink(X, Y);
}

void cmdContents_Click() {
  pctBackground().SetFocus();
  std::string topic = "Contents";
  HelpShowTopic(topic);
}

void cmdIndex_Click() { HelpSearch(); }

void cmdBack_Click() {
  // From a count of 5 this leaves 3, and entry 4 is taken below. The count must be at least 2
  // here, or it turns negative.
  intHistoryCount -= 2;
  pctBackground().SetFocus();
  // A copy, so that changes to strHistory while the topic is shown cannot alter the name passed
  // in.
  std::string previous = strHistory[static_cast<std::size_t>(intHistoryCount) + 1];
  HelpShowTopic(previous);
}

void cmdHistory_Click() { HelpHistory(); }

void cmdCancel_Click() {
  pctBackground().SetFocus();
  frmHelpMain.Unload();
}

}  // namespace qx::help::HELPF
