#pragma once
// The keypad: an immediate-execution calculator that computes strictly from left to
// right as operator keys are pressed. The key trap calls these with the buttons' indexes.
namespace qx::calc {

void cmdNumber_Click(int Index);    // Index 0..9: the digit
void cmdDecimal_Click();
void cmdOperator_Click(int Index);  // Index 0..4: "+", "-", "*", "/", "="
void cmdPercent_Click();
void cmdCancelEntry_Click();
void cmdCancel_Click();

}  // namespace qx::calc
