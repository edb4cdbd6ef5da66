#include "calc/conversions.h"

#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "calc/readout.h"
#include "calc/state.h"

namespace qx::calc {

void ShowCategory(const Category& category) {
  for (const Category& other : Categories()) {
    if (&other != &category) frmCalc->Find(other.panel).SetVisible(false);
  }
  frmCalc->Find(category.panel).SetVisible(true);
  FocusKeyTrap();
}

void ConvertReadout(Operation operation, double factor) {
  double converted = 0;
  const bool computed = TrapOverflow([&] {
    const long double value = ParseReadout();
    converted = Store(operation == Operation::Multiply ? value * factor : value / factor);
  });
  if (computed) {
    dblAccumulator = converted;
    ShowNumber(dblAccumulator);
  }
  FocusKeyTrap();
}

void Panel_MouseUp() { FocusKeyTrap(); }

}  // namespace qx::calc
