/*
 * Moves numbers between the readout's caption and double values, swapping the decimal separator on
 * the way in and out, so "3,5" parses as 3.5 and is shown as "3,5" again.
 */
#include "calc/readout.h"

#include "calc/calc.h"
#include "calc/state.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"

namespace qx::calc {

ui::Label& Readout() { return frmCalc->Get<ui::Label>("lblReadout"); }

void FocusKeyTrap() { frmCalc->Find("pctKeyTrap").SetFocus(); }

double ParseReadout() {
  std::string text = Readout().Caption();
  if (strDecimalSeparator == ",") {
    // Search counts from 1, so 0 means there is no comma to replace.
    if (const int at = lang::Search(text, ","); at > 0) lang::Overwrite(text, at, ".");
  }
  return lang::TextToNumber(text);
}

void ShowNumber(double value) {
  std::string text = lang::TrimLeft(lang::NumberToText(value));
  if (strDecimalSeparator == ",") {
    if (const int at = lang::Search(text, "."); at > 0) lang::Overwrite(text, at, ",");
  }
  Readout().SetCaption(std::move(text));
}

}  // namespace qx::calc
