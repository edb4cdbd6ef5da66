#pragma once
// ERRORMSG: the handlers of the error message dialog.
#include "platform/ui/runtime.h"

namespace qx::shell {

inline constexpr ui::FormRef frmErrorMsg{"frmErrorMsg"};

// Sizes the label and the form for intMsgLength characters, or for the lines strErrorMsg
// breaks into when that is more, and places the form.
void frmErrorMsg_Load();
void cmdOK_Click();

// Makes frmErrorMsg known to the runtime with its handlers.
void RegisterForms(ui::Runtime& runtime);

}  // namespace qx::shell
