#pragma once
// The calculator window's own handlers: set-up on Load, the key trap that turns typed
// characters into keypad keys, and "&Hide".
namespace qx::calc {

void frmCalc_Load();
void pctKeyTrap_KeyPress(int& KeyAscii);
void cmdCancelCalc_Click();

}  // namespace qx::calc
