#pragma once
// CALC: the calculator window as the main program uses it.
namespace qx::ui { class Runtime; }

namespace qx::calc {

// Makes frmCalc known to the runtime with its handlers.
void RegisterForms(ui::Runtime& runtime);
// Module state as at program start (numbers 0, texts empty).
void ResetModuleState();

}  // namespace qx::calc
