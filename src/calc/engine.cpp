#include "calc/engine.h"

#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "calc/readout.h"
#include "calc/state.h"
#include "platform/ui/runtime.h"

namespace qx::calc {
namespace {

// The pending operation with the readout as its second operand.
void CarryOutPending() {
  dblOperand = ParseReadout();
  const long double left = dblAccumulator;
  if (strPendingOperator == "+") {
    dblAccumulator = Store(left + dblOperand);
  } else if (strPendingOperator == "-") {
    dblAccumulator = Store(left - dblOperand);
  } else if (strPendingOperator == "*") {
    dblAccumulator = Store(left * dblOperand);
  } else if (strPendingOperator == "/") {
    // Tested before dividing, so a zero divisor never reaches the arithmetic.
    if (dblOperand == 0.0) {
      ui::MessageBox("Can't divide by zero", 0, "Calculator");
    } else {
      dblAccumulator = Store(left / dblOperand);
    }
  } else if (strPendingOperator == "=") {
    dblAccumulator = dblOperand;
  }
}

}  // namespace

void cmdNumber_Click(int Index) {
  ui::Label& readout = Readout();
  if (strLastAction != "NUMS") {
    readout.SetCaption("");
    intDecimalEntered = 0;
  }
  readout.AppendToCaption(frmCalc->Find("cmdNumber", Index).Caption());
  strLastAction = "NUMS";
  FocusKeyTrap();
}

void cmdDecimal_Click() {
  ui::Label& readout = Readout();
  if (strLastAction != "NUMS") {
    readout.SetCaption("0" + strDecimalSeparator);
  } else if (intDecimalEntered == 0) {
    readout.AppendToCaption(strDecimalSeparator);
  }
  intDecimalEntered = -1;
  strLastAction = "NUMS";
  FocusKeyTrap();
}

void cmdOperator_Click(int Index) {
  if (strLastAction == "NUMS") ++intOperandCount;
  if (intOperandCount == 1) {
    // An unreadable first operand is refused like a failed operation: the readout
    // goes back to the accumulator, which keeps its value.
    if (!TrapOverflow([] { dblAccumulator = ParseReadout(); })) ShowNumber(dblAccumulator);
  } else if (intOperandCount == 2) {
    TrapOverflow(CarryOutPending);
    ShowNumber(dblAccumulator);
    intOperandCount = 1;
  }
  strLastAction = "OPS";
  strPendingOperator = frmCalc->Find("cmdOperator", Index).Caption();
  FocusKeyTrap();
}

void cmdPercent_Click() {
  double shown = 0;
  const bool computed = TrapOverflow([&shown] {
    // The product keeps its extended range, so that only the quotient must fit a double.
    const long double product = static_cast<long double>(ParseReadout()) * dblAccumulator;
    shown = Store(product / 100.0L);
  });
  if (computed) ShowNumber(shown);
  FocusKeyTrap();
}

void cmdCancelEntry_Click() {
  Readout().SetCaption("0");
  intDecimalEntered = 0;
  strLastAction = "CE";
  FocusKeyTrap();
}

void cmdCancel_Click() {
  Readout().SetCaption("0");
  intDecimalEntered = 0;
  intOperandCount = 0;
  strLastAction = "NONE";
  strPendingOperator = "";
  FocusKeyTrap();
}

}  // namespace qx::calc
