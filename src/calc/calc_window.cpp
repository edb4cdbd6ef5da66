/*
 * Prepares the calculator whenever its form loads, turns typed characters into calls of the
 * handlers behind the keypad buttons, and unloads the form. Typed and clicked input thus meet in
 * the same engine code. Loading has to come first, because it settles the decimal separator with
 * which the readout is parsed and written.
 */
#include "calc/calc_window.h"

#include "calc/calc.h"
#include "calc/engine.h"
#include "calc/readout.h"
#include "calc/state.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

namespace qx::calc {

void frmCalc_Load() {
  // The accumulator is not among the values set here, so it survives an unload and the next load.
  intDecimalEntered = 0;
  intOperandCount = 0;
  strLastAction = "NONE";
  strPendingOperator = "";

  // The decimal character is the one the user's number formatting writes.
  const bool comma = lang::Search(lang::FormatNumber(1.5F, "#.#"), ",") > 0;
  strDecimalSeparator.assign(1, comma ? ',' : '.');
  if (comma) frmCalc->Find("cmdDecimal").SetCaption(strDecimalSeparator);

  // The key trap is never seen; the cursor shows the readout instead.
  frmCalc->Get<ui::PictureBox>("pctKeyTrap").SetCursorOn(Readout());

  frmCalc->Centre();
}

void pctKeyTrap_KeyPress(int& KeyAscii) {
  switch (KeyAscii) {
    case 8: cmdCancelEntry_Click(); break;
    case 13: cmdOperator_Click(4); break;
    case 27: cmdCancel_Click(); break;
    case '%': cmdPercent_Click(); break;
    case '*': cmdOperator_Click(2); break;
    case '+': cmdOperator_Click(0); break;
    case '-': cmdOperator_Click(1); break;
    case ',':
    case '.': cmdDecimal_Click(); break;
    case '/': cmdOperator_Click(3); break;
    case '=': cmdOperator_Click(4); break;
    default:
      // For '7' the difference is 55 - 48 = 7, the index of the button captioned "7"; other
      // characters do nothing.
      if (KeyAscii >= '0' && KeyAscii <= '9') cmdNumber_Click(KeyAscii - '0');
      break;
  }
}

void cmdCancelCalc_Click() {
  FocusKeyTrap();
  frmCalc.Unload();
}

}  // namespace qx::calc
