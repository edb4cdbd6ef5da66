/*
 * Carries out the panel buttons: a category click swaps the visible panel, a conversion sets
 * accumulator and readout together, and both return the focus to the key trap.
 */
#include "calc/conversions.h"

#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "calc/readout.h"

namespace qx::calc {

void ShowCategory(const Category& category) {
  for (const Category& other : Categories()) {
    if (&other != &category) frmCalc->Find(other.panel).SetVisible(false);
  }
  frmCalc->Find(category.panel).SetVisible(true);
  FocusKeyTrap();
}

void ConvertReadout(Calculator& calc, Operation operation, double factor) {
  double converted = 0;
  const bool computed = TrapOverflow([&] {
    const long double value = ParseReadout(calc);
    converted = Store(operation == Operation::Multiply ? value * factor : value / factor);
  });
  // After an overflow the accumulator and the readout both keep their old values.
  if (computed) {
    calc.accumulator = converted;
    ShowNumber(calc, calc.accumulator);
  }
  FocusKeyTrap();
}

void Panel_MouseUp() { FocusKeyTrap(); }

}  // namespace qx::calc
