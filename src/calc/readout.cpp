/*
 * Moves numbers between the readout's caption and doubles; the language's own number text uses a
 * point, so a comma separator is swapped at this border.
 */
#include "calc/readout.h"

#include "calc/calc.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"

namespace qx::calc {

ui::Label& Readout() { return frmCalc->Get<ui::Label>("lblReadout"); }

void FocusKeyTrap() { frmCalc->Find("pctKeyTrap").SetFocus(); }

double ParseReadout(const Calculator& calc) {
  std::string text = Readout().Caption();
  if (calc.decimal_separator == ',') {
    // Only the first comma is replaced: "2,5" is read as "2.5".
    if (const int at = lang::Search(text, ","); at > 0) lang::Overwrite(text, at, ".");
  }
  return lang::TextToNumber(text);
}

void ShowNumber(const Calculator& calc, double value) {
  std::string text = lang::TrimLeft(lang::NumberToText(value));
  if (calc.decimal_separator == ',') {
    if (const int at = lang::Search(text, "."); at > 0) lang::Overwrite(text, at, ",");
  }
  Readout().SetCaption(std::move(text));
}

}  // namespace qx::calc
