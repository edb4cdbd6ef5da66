#pragma once
// The calculator window as it is built when loaded, before any handler runs.
#include "platform/ui/layout.h"

namespace qx::calc {

const ui::FormLayout& CalcLayout();

}  // namespace qx::calc
