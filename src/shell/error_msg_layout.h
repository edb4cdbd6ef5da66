#pragma once
// frmErrorMsg as it is loaded, before its Load handler sizes it for the message.
#include "platform/ui/layout.h"

namespace qx::shell {

const ui::FormLayout& ErrorMsgLayout();

}  // namespace qx::shell
