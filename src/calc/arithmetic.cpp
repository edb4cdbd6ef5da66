#include "calc/arithmetic.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/lang/error.h"
#include "platform/ui/runtime.h"

namespace qx::calc {
namespace {

using Double = std::numeric_limits<double>;
static_assert(std::numeric_limits<long double>::digits >= 64,
              "results need an extended significand");

// The smallest magnitude that rounds to infinity: the largest double plus half of its
// last unit. Tested before converting, since converting a value beyond it is undefined.
const long double kFirstOverflow =
    Double::max() + std::ldexp(1.0L, Double::max_exponent - Double::digits - 1);

}  // namespace

double Store(long double result) {
  if (std::fabs(result) >= kFirstOverflow) lang::Raise(lang::ErrorCode::Overflow);
  return static_cast<double>(result);
}

bool TrapOverflow(const std::function<void()>& computation) {
  std::string message;
  try {
    computation();
    return true;
  } catch (const lang::Error& error) {
    if (error.code() != lang::ErrorCode::Overflow) throw;
    message = error.what();
  }
  // Shown after the handler has left the catch: the message box runs an event loop.
  ui::MessageBox(message, 0, "Calculator");
  return false;
}

}  // namespace qx::calc
