#include <algorithm>

#include "shell/errormsg.h"
#include "shell/qxhelp_module.h"

namespace qx::shell {

void ShowErrorMsg(ErrorDialog& dialog, const std::string& Message, const std::string& Title) {
  // Set before the first touch of the form: its Load handler sizes it from these.
  // A 16-bit count: longer messages fill the tallest dialog anyway.
  dialog.msg_length = static_cast<int>(std::min<std::size_t>(Message.size(), 32767));
  dialog.error_msg = Message;
  frmErrorMsg->Find("LBLERRORMSG").SetCaption(Message);
  frmErrorMsg->SetCaption(Title);
  frmErrorMsg->Show(true);
}

}  // namespace qx::shell
