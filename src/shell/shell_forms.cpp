// Binds the ERRORMSG handlers to frmErrorMsg's events.
#include "platform/ui/handlers.h"
#include "shell/error_msg_layout.h"
#include "shell/errormsg.h"

namespace qx::shell {
namespace {

ui::FormHandlers Build() {
  ui::FormHandlers form;
  form.Load = frmErrorMsg_Load;
  ui::OnClick(form, "cmdOK", cmdOK_Click);
  return form;
}

}  // namespace

void RegisterForms(ui::Runtime& runtime) {
  static const ui::FormHandlers handlers = Build();
  runtime.Register(ErrorMsgLayout(), handlers);
}

}  // namespace qx::shell
