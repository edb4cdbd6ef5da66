#pragma once
// Results are formed in extended precision (a 64-bit significand and a wide exponent
// range) and rounded to a double only where they are stored or shown.
#include <functional>

namespace qx::calc {

// The double nearest to a result; Overflow when it lies beyond the range of a double.
double Store(long double result);

// Runs a computation under the calculator's error handler for Overflow: instead of
// ending the program, the user is told in a message box titled "Calculator". False when
// that happened; whatever the computation had not yet assigned stays as it was.
bool TrapOverflow(const std::function<void()>& computation);

}  // namespace qx::calc
