#pragma once
// The calculator window's own handlers: set-up on Load, the key trap that turns typed
// characters into keypad keys, and "&Hide".
#include "calc/calculator.h"

namespace qx::calc {

void frmCalc_Load(Calculator& calc);
void pctKeyTrap_KeyPress(Calculator& calc, int& KeyAscii);
void cmdCancelCalc_Click();

}  // namespace qx::calc
