#pragma once
// frmHelpMain, the help window, as it is built when loaded, before any handler runs.
#include "platform/ui/layout.h"

namespace qx::help {

const ui::FormLayout& HelpMainLayout();

}  // namespace qx::help
