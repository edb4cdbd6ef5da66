#pragma once
// HELPFIND and HELPFOUND: the handlers of frmHelpFind, which asks what to find, and of
// frmHelpFound, the topics that hold it; bound in help_forms.cpp. Like the Index dialog,
// each hands its result back in Tag and only hides itself; its caller unloads it.

namespace qx::help::HELPFIND {

void frmHelpFind_Load();
// Tag becomes the text typed.
void cmdOK_Click();
// Tag becomes "".
void cmdCancel_Click();

}  // namespace qx::help::HELPFIND

namespace qx::help::HELPFOUND {

void frmHelpFound_Load();
// Tag becomes the name of the topic of the selected row.
void cmdOK_Click();
void lstFound_DoubleClick();
// Tag becomes "".
void cmdCancel_Click();

}  // namespace qx::help::HELPFOUND
