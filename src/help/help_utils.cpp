/*
 * Gives the dialog its colours on load, then turns OK, a double click or Cancel into a result. One
 * form serves three jobs, and its caption, which must be set before OK is pressed, tells
 * cmdOK_Click which control to take the result from.
 */
#include "help/help_utils.h"

#include "help/help_module.h"
#include "platform/ui/textbox.h"

namespace qx::help::HELPUTIL {

using HELP::frmHelpUtils;

namespace {

// Controls that take the dialog's colours; the buttons keep their layout fore colour.
constexpr const char* kColoured[] = {"txtCopyArea", "lblSelectText", "lstSearch", "lstHistory",
                                     "lblSelectTopic"};
constexpr const char* kButtons[] = {"cmdOK", "cmdCancel"};

}  // namespace

void frmHelpUtils_Load() {
  frmHelpUtils->Centre();
  frmHelpUtils->SetBackColor(HELP::intDialogBackColor);
  frmHelpUtils->SetForeColor(HELP::intDialogForeColor);
  for (const char* name : kColoured) {
    ui::Control& control = frmHelpUtils->Find(name);
    control.SetBackColor(HELP::intDialogBackColor);
    control.SetForeColor(HELP::intDialogForeColor);
  }
  for (const char* name : kButtons) frmHelpUtils->Find(name).SetBackColor(HELP::intDialogBackColor);
}

void cmdOK_Click() {
  const std::string mode = frmHelpUtils->Caption();
  if (mode == "Index") {
    frmHelpUtils->SetTag(frmHelpUtils->Find("lstSearch").Text());
  } else if (mode == "History") {
    frmHelpUtils->SetTag(frmHelpUtils->Find("lstHistory").Text());
  } else if (mode == "Copy") {
    auto& area = frmHelpUtils->Get<ui::TextBox>("txtCopyArea");
    // With nothing selected the whole text is selected first, so SelectedText yields all of it; a
    // selection the user made is copied as it is.
    if (area.SelectionLength() == 0) {
      area.SetSelectionStart(0);
      area.SetSelectionLength(static_cast<int>(area.Text().size()));
    }
    ui::SetClipboardText(area.SelectedText());
  }
  frmHelpUtils->Hide();
}

void lstSearch_DoubleClick() { cmdOK_Click(); }

void lstHistory_DoubleClick() { cmdOK_Click(); }

void cmdCancel_Click() {
  // An empty Tag keeps a choice left from an earlier OK from reaching the caller.
  frmHelpUtils->SetTag("");
  frmHelpUtils->Hide();
}

}  // namespace qx::help::HELPUTIL
