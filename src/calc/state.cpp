/*
 * Holds the calculator's shared state; a reset assigns in place, so the header's references stay
 * bound.
 */
#include "calc/state.h"

#include "calc/calc.h"

namespace qx::calc {

ModuleState moduleState;

void ResetModuleState() { moduleState = ModuleState(); }

}  // namespace qx::calc
