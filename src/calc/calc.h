#pragma once
// CALC: the calculator window as the main program uses it.
#include "platform/ui/runtime.h"

namespace qx::calc {

// The main program shows it modally; "&Hide" unloads it.
inline constexpr ui::FormRef frmCalc{"frmCalc"};

// Makes frmCalc known to the runtime with its handlers.
void RegisterForms(ui::Runtime& runtime);
// Module state as at program start.
void ResetModuleState();

}  // namespace qx::calc
