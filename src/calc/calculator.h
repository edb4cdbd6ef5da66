#pragma once
// The calculator's state between keys, which every handler of frmCalc works on. The
// number being typed and every result live only in the readout's caption; this keeps
// the rest.
#include <string>

namespace qx::calc {

// The kind of the last key that changed the entry state. Any other than Number makes
// the next digit or decimal key begin a new number.
enum class LastAction {
  None,        // clear, or the window has just opened
  Number,      // a digit or the decimal key
  Operator,
  ClearEntry,
};

// The values at program start; frmCalc_Load sets up the entry state, and neither it nor
// clear touches the accumulator or the operand.
struct Calculator {
  double accumulator = 0;  // the pending operation's first operand, or the last result
  double operand = 0;      // the second operand, read just before the operation
  // 1 once the accumulator holds a first operand; 2 only while an operator key computes.
  int operand_count = 0;
  bool decimal_entered = false;  // the number being typed has its separator
  LastAction last_action = LastAction::None;
  std::string pending_operator;  // the caption of the last operator key; empty after clear
  char decimal_separator = '.';  // on the readout and the decimal key
};

}  // namespace qx::calc
