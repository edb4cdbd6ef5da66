#include "calc/engine.h"

#include <string>

#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "calc/readout.h"
#include "platform/ui/runtime.h"

namespace qx::calc {
namespace {

// The pending operation with the readout as its second operand.
void CarryOutPending(Calculator& calc) {
  calc.operand = ParseReadout(calc);
  const long double left = calc.accumulator;
  const std::string& pending = calc.pending_operator;
  if (pending == "+") {
    calc.accumulator = Store(left + calc.operand);
  } else if (pending == "-") {
    calc.accumulator = Store(left - calc.operand);
  } else if (pending == "*") {
    calc.accumulator = Store(left * calc.operand);
  } else if (pending == "/") {
    // Tested before dividing, so a zero divisor never reaches the arithmetic.
    if (calc.operand == 0.0) {
      ui::MessageBox("Can't divide by zero", 0, "Calculator");
    } else {
      calc.accumulator = Store(left / calc.operand);
    }
  } else if (pending == "=") {
    calc.accumulator = calc.operand;
  }
}

std::string Separator(const Calculator& calc) { return std::string(1, calc.decimal_separator); }

}  // namespace

void cmdNumber_Click(Calculator& calc, int Index) {
  ui::Label& readout = Readout();
  if (calc.last_action != LastAction::Number) {
    readout.SetCaption("");
    calc.decimal_entered = false;
  }
  readout.AppendToCaption(frmCalc->Find("cmdNumber", Index).Caption());
  calc.last_action = LastAction::Number;
  FocusKeyTrap();
}

void cmdDecimal_Click(Calculator& calc) {
  ui::Label& readout = Readout();
  if (calc.last_action != LastAction::Number) {
    readout.SetCaption("0" + Separator(calc));
  } else if (!calc.decimal_entered) {
    readout.AppendToCaption(Separator(calc));
  }
  calc.decimal_entered = true;
  calc.last_action = LastAction::Number;
  FocusKeyTrap();
}

void cmdOperator_Click(Calculator& calc, int Index) {
  if (calc.last_action == LastAction::Number) ++calc.operand_count;
  if (calc.operand_count == 1) {
    // An unreadable first operand is refused like a failed operation: the readout
    // goes back to the accumulator, which keeps its value.
    if (!TrapOverflow([&calc] { calc.accumulator = ParseReadout(calc); })) {
      ShowNumber(calc, calc.accumulator);
    }
  } else if (calc.operand_count == 2) {
    TrapOverflow([&calc] { CarryOutPending(calc); });
    ShowNumber(calc, calc.accumulator);
    calc.operand_count = 1;
  }
  calc.last_action = LastAction::Operator;
  calc.pending_operator = frmCalc->Find("cmdOperator", Index).Caption();
  FocusKeyTrap();
}

void cmdPercent_Click(Calculator& calc) {
  double shown = 0;
  const bool computed = TrapOverflow([&calc, &shown] {
    // The product keeps its extended range, so that only the quotient must fit a double.
    const long double product = static_cast<long double>(ParseReadout(calc)) * calc.accumulator;
    shown = Store(product / 100.0L);
  });
  if (computed) ShowNumber(calc, shown);
  FocusKeyTrap();
}

void cmdCancelEntry_Click(Calculator& calc) {
  Readout().SetCaption("0");
  calc.decimal_entered = false;
  calc.last_action = LastAction::ClearEntry;
  FocusKeyTrap();
}

void cmdCancel_Click(Calculator& calc) {
  Readout().SetCaption("0");
  calc.decimal_entered = false;
  calc.operand_count = 0;
  calc.last_action = LastAction::None;
  calc.pending_operator = "";
  FocusKeyTrap();
}

}  // namespace qx::calc
