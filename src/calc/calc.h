#pragma once
// CALC: the calculator window as the main program uses it.
#include "calc/calculator.h"
#include "platform/ui/handlers.h"
#include "platform/ui/runtime.h"

namespace qx::calc {

// The main program shows it modally; "&Hide" unloads it.
inline constexpr ui::FormRef frmCalc{"frmCalc"};

// frmCalc's handler table, bound to one calculator. The runtime keeps a reference to the
// table, and the table to the calculator: both are made before the runtime.
class CalcHandlers {
 public:
  explicit CalcHandlers(Calculator& calc);
  CalcHandlers(const CalcHandlers&) = delete;
  CalcHandlers& operator=(const CalcHandlers&) = delete;

  // Makes frmCalc known to the runtime with these handlers.
  void Register(ui::Runtime& runtime) const;

 private:
  ui::FormHandlers form_;
};

}  // namespace qx::calc
