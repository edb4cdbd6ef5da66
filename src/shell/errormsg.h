#pragma once
// ERRORMSG: the handlers of the error message dialog.
#include "platform/ui/runtime.h"

namespace qx::shell {

inline constexpr ui::FormRef frmErrorMsg{"frmErrorMsg"};

// Sizes the label and the form for intMsgLength characters and places the form.
void frmErrorMsg_Load();
void cmdOK_Click();

// Makes frmErrorMsg known to the runtime with its handlers.
void RegisterForms(ui::Runtime& runtime);

}  // namespace qx::shell
