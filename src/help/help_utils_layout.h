#pragma once
// frmHelpUtils, the Index, History and Copy dialog, as it is built when loaded. The layout
// as loaded is the Index mode.
#include "platform/ui/layout.h"

namespace qx::help {

const ui::FormLayout& HelpUtilsLayout();

}  // namespace qx::help
