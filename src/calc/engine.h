#pragma once
// The keypad: an immediate-execution calculator that computes strictly from left to
// right as operator keys are pressed. The key trap calls these with the buttons' indexes.
#include "calc/calculator.h"

namespace qx::calc {

void cmdNumber_Click(Calculator& calc, int Index);    // Index 0..9: the digit
void cmdDecimal_Click(Calculator& calc);
void cmdOperator_Click(Calculator& calc, int Index);  // Index 0..4: "+", "-", "*", "/", "="
void cmdPercent_Click(Calculator& calc);
void cmdCancelEntry_Click(Calculator& calc);
void cmdCancel_Click(Calculator& calc);

}  // namespace qx::calc
