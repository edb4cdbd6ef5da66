#pragma once
// HELPUTIL: the handlers of frmHelpUtils, the Index, History and Copy dialog, bound to it
// in help_forms.cpp. The dialog hands its result back in Tag and only hides itself; its
// callers read Tag and unload it.

namespace qx::help::HELPUTIL {

void frmHelpUtils_Load();
void cmdOK_Click();
void lstSearch_DoubleClick();
void lstHistory_DoubleClick();
void cmdCancel_Click();

}  // namespace qx::help::HELPUTIL
