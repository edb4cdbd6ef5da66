/*
 * Handles the window's loading, typing and closing. Typed keys are passed to the same click
 * handlers as the buttons, so both routes change the one Calculator in the same way.
 */
#include "calc/calc_window.h"

#include "calc/calc.h"
#include "calc/engine.h"
#include "calc/readout.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

namespace qx::calc {

void frmCalc_Load(Calculator& calc) {
  calc.decimal_entered = false;
  calc.operand_count = 0;
  calc.last_action = LastAction::None;
  calc.pending_operator = "";

  // The decimal character is the one the user's number formatting writes.
  const bool comma = lang::Search(lang::FormatNumber(1.5F, "#.#"), ",") > 0;
  // A formatted "1,5" contains a comma and selects ','; "1.5" does not and selects '.'.
  calc.decimal_separator = comma ? ',' : '.';
  // The layout already captions the key ".", so only a comma needs a change.
  if (comma) frmCalc->Find("cmdDecimal").SetCaption(",");

  // The key trap is never seen; the cursor shows the readout instead.
  frmCalc->Get<ui::PictureBox>("pctKeyTrap").SetCursorOn(Readout());

  frmCalc->Centre();
}

void pctKeyTrap_KeyPress(Calculator& calc, int& KeyAscii) {
  switch (KeyAscii) {
    case 8: cmdCancelEntry_Click(calc); break;
    case 13: cmdOperator_Click(calc, 4); break;
    case 27: cmdCancel_Click(calc); break;
    case '%': cmdPercent_Click(calc); break;
    case '*': cmdOperator_Click(calc, 2); break;
    case '+': cmdOperator_Click(calc, 0); break;
    case '-': cmdOperator_Click(calc, 1); break;
    case ',':
    case '.': cmdDecimal_Click(calc); break;
    case '/': cmdOperator_Click(calc, 3); break;
    case '=': cmdOperator_Click(calc, 4); break;
    default:
      // '7' - '0' gives 7, the index of that digit's button; other keys are ignored.
      if (KeyAscii >= '0' && KeyAscii <= '9') cmdNumber_Click(calc, KeyAscii - '0');
      break;
  }
}

void cmdCancelCalc_Click() {
  // Focus moves while the form is still loaded.
  FocusKeyTrap();
  frmCalc.Unload();
}

}  // namespace qx::calc
