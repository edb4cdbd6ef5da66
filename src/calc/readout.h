#pragma once
// The readout label is the calculator's only display model: digits are appended to its
// caption as text, and the text becomes a number only when an operation needs it.
#include "calc/calculator.h"
#include "platform/ui/label.h"

namespace qx::calc {

ui::Label& Readout();
// Every handler of the window ends here, so that typed keys keep reaching the keypad.
void FocusKeyTrap();

// The readout's value; the first "," counts as the point when that is the separator.
// Raises Overflow for a number beyond the range of a double.
double ParseReadout(const Calculator& calc);
// Shows a number as the language writes it, without its sign blank, in the separator.
void ShowNumber(const Calculator& calc, double value);

}  // namespace qx::calc
