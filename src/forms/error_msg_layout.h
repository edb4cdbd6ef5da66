#pragma once
// frmErrorMsg as it is loaded, before its Load handler sizes it for the message.
#include "platform/ui/layout.h"

namespace qx::forms {

const ui::FormLayout& ErrorMsgLayout();

}  // namespace qx::forms
