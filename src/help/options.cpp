// HelpSetOptions and HelpClose: the help window's colours and button row, and closing it.
#include <array>

#include "help/help_module.h"
#include "platform/ui/appearance.h"

namespace qx::help::HELP {
namespace {

// The button row in the order of the option bits 3 to 7.
constexpr std::array<const char*, 5> kButtonRow = {"cmdContents", "cmdIndex", "cmdBack",
                                                   "cmdHistory", "cmdCancel"};
constexpr int kButtonStep = 13;

}  // namespace

void HelpSetOptions(int& textBack, int& textFore, int& dialogBack, int& dialogFore,
                    int& windowBack, int& linkColor, int& buttonFlags) {
  if (intHelpFile == 0) {
    HelpMessage("You must call the HelpRegister procedure before calling HelpSetOptions.  "
                "Proposed settings ignored.");
    return;
  }
  // A value that is no colour leaves its setting as it was, so a caller can change some and keep
  // the rest. The dialog colours are only stored here and take effect when frmHelpUtils next
  // loads.
  if (ui::IsColour(textBack)) pctBackground().SetBackColor(textBack);
  if (ui::IsColour(textFore)) pctBackground().SetForeColor(textFore);
  if (ui::IsColour(linkColor)) intLinkColor = linkColor;
  if (ui::IsColour(dialogBack)) intDialogBackColor = dialogBack;
  if (ui::IsColour(dialogFore)) intDialogForeColor = dialogFore;
  if (ui::IsColour(windowBack)) {
    frmHelpMain->SetBackColor(windowBack);
    for (const char* name : kButtonRow) frmHelpMain->Find(name).SetBackColor(windowBack);
  }
  int shown = 0;
  for (std::size_t k = 0; k < kButtonRow.size(); ++k) {
    ui::Control& button = frmHelpMain->Find(kButtonRow[k]);
    // A set bit hides its button, and those shown close up from the left: flags of 40 hide
    // cmdContents and cmdBack, leaving cmdIndex at 0, cmdHistory at 13 and cmdCancel at 26.
    if (buttonFlags & (1 << (k + 3))) {
      button.SetVisible(false);
    } else {
      button.SetVisible(true);
      button.SetLeft(kButtonStep * shown++);
    }
  }
  // frmHelpMain_Resize reads this when it next places the text area.
  intButtonRowHeight = shown > 0 ? 3 : 0;
}

// Unloading runs frmHelpMain_Unload, which closes the help file and zeroes its number.
void HelpClose() {
  frmHelpMain.Unload();
}

}  // namespace qx::help::HELP
