// Binds the ERRORMSG handlers to frmErrorMsg's events.
#include "shell/error_msg_layout.h"
#include "shell/errormsg.h"

namespace qx::shell {

ErrorMsgHandlers::ErrorMsgHandlers(const ErrorDialog& dialog) {
  // The label breaks lines as the runtime that loads the form reads text.
  form_.Load = [&dialog] { frmErrorMsg_Load(dialog, frmErrorMsg->Rt().TextEncoding()); };
  ui::OnClick(form_, "cmdOK", cmdOK_Click);
}

void ErrorMsgHandlers::Register(ui::Runtime& runtime) const {
  runtime.Register(ErrorMsgLayout(), form_);
}

}  // namespace qx::shell
