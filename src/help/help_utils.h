#pragma once
// HELPUTIL: the handlers of frmHelpUtils, the Index, History and Copy dialog, bound by one
// table. The dialog hands its result back in Tag and only hides itself; its callers read
// Tag and unload it.
#include "platform/ui/handlers.h"

namespace qx::help::HELPUTIL {

void frmHelpUtils_Load();
void cmdOK_Click();
void lstSearch_DoubleClick();
void lstHistory_DoubleClick();
void cmdCancel_Click();

const ui::FormHandlers& Handlers();

}  // namespace qx::help::HELPUTIL
