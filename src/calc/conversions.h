#pragma once
// Unit conversions of the readout: the category buttons show their panel, the conversion
// buttons multiply or divide the readout's value by their factor (conversion_table.h).
#include "calc/calculator.h"
#include "calc/conversion_table.h"

namespace qx::calc {

// Shows the category's panel and hides the six others; the readout and the engine do
// not change.
void ShowCategory(const Category& category);
// The readout's value converted becomes the accumulator and is shown.
void ConvertReadout(Calculator& calc, Operation operation, double factor);
// A click between a panel's buttons gives the panel, a tab stop, the focus; the keyboard
// goes back to the key trap so that typing still reaches the keypad.
void Panel_MouseUp();

}  // namespace qx::calc
