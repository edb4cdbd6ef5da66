#pragma once
// The calculator window as it is built when loaded, before any handler runs. The
// category and conversion buttons and the panels are those of the conversion table.
#include "platform/ui/layout.h"

namespace qx::calc {

const ui::FormLayout& CalcLayout();

}  // namespace qx::calc
