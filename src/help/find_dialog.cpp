#include "help/find_dialog.h"

#include "help/help_module.h"
#include "platform/ui/button.h"

namespace qx::help {
namespace {

// Centred, in the dialog colours: every control takes the back colour, every control but
// the buttons the fore colour, as in the Index dialog.
void DialogLoad(ui::Form& form) {
  form.Centre();
  form.SetBackColor(HELP::intDialogBackColor);
  form.SetForeColor(HELP::intDialogForeColor);
  for (const auto& control : form.Controls()) {
    control->SetBackColor(HELP::intDialogBackColor);
    if (!dynamic_cast<ui::Button*>(control.get())) control->SetForeColor(HELP::intDialogForeColor);
  }
}

}  // namespace

namespace HELPFIND {

using HELP::frmHelpFind;

void frmHelpFind_Load() { DialogLoad(*frmHelpFind); }

void cmdOK_Click() {
  frmHelpFind->SetTag(frmHelpFind->Find("txtFind").Text());
  frmHelpFind->Hide();
}

void cmdCancel_Click() {
  frmHelpFind->SetTag("");
  frmHelpFind->Hide();
}

}  // namespace HELPFIND

namespace HELPFOUND {

using HELP::frmHelpFound;

void frmHelpFound_Load() { DialogLoad(*frmHelpFound); }

void cmdOK_Click() {
  const int row = frmHelpFound->Get<ui::ListBox>("lstFound").SelectedIndex();
  const bool shown = row >= 0 && HELP::udtFound && static_cast<std::size_t>(row) < HELP::udtFound->size();
  frmHelpFound->SetTag(shown ? (*HELP::udtFound)[static_cast<std::size_t>(row)].name : std::string());
  frmHelpFound->Hide();
}

void lstFound_DoubleClick() { cmdOK_Click(); }

void cmdCancel_Click() {
  frmHelpFound->SetTag("");
  frmHelpFound->Hide();
}

}  // namespace HELPFOUND
}  // namespace qx::help
