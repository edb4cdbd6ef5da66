#pragma once
// Unit conversions of the readout: seven categories, each a panel of buttons, and 48
// conversions that multiply or divide by one fixed factor (no offsets).
#include <span>
#include <string_view>

namespace qx::calc {

enum class Operation { Multiply, Divide };

struct Category {
  std::string_view button;  // a one-member control array
  std::string_view panel;
};

struct Conversion {
  std::string_view panel;
  std::string_view button;  // a one-member control array
  Operation operation;
  double factor;
};

std::span<const Category> Categories();
std::span<const Conversion> Conversions();

// Shows the panel and hides the six others; the readout and the engine do not change.
void ShowCategory(std::string_view panel);
// The readout's value converted becomes the accumulator and is shown.
void ConvertReadout(Operation operation, double factor);
// A click between a panel's buttons gives the panel, a tab stop, the focus; the keyboard
// goes back to the key trap so that typing still reaches the keypad.
void Panel_MouseUp();

}  // namespace qx::calc
