#pragma once
// ERRORMSG: the handlers of the error message dialog and the table that binds them.
#include "platform/lang/utf8.h"
#include "platform/ui/handlers.h"
#include "platform/ui/runtime.h"
#include "shell/error_dialog.h"

namespace qx::shell {

inline constexpr ui::FormRef frmErrorMsg{"frmErrorMsg"};

// Sizes the label and the form for msg_length characters, or for the lines error_msg
// breaks into in the given text encoding when that is more, and places the form.
void frmErrorMsg_Load(const ErrorDialog& dialog, lang::Encoding encoding);
void cmdOK_Click();

// frmErrorMsg's handler table, bound to one dialog's state. The runtime keeps a reference
// to the table, and the table to the state: both are made before the runtime.
class ErrorMsgHandlers {
 public:
  explicit ErrorMsgHandlers(const ErrorDialog& dialog);
  ErrorMsgHandlers(const ErrorMsgHandlers&) = delete;
  ErrorMsgHandlers& operator=(const ErrorMsgHandlers&) = delete;

  // Makes frmErrorMsg known to the runtime with these handlers.
  void Register(ui::Runtime& runtime) const;

 private:
  ui::FormHandlers form_;
};

}  // namespace qx::shell
