#include "calc/arithmetic.h"

#include <cmath>
#include <string>

#include "platform/lang/error.h"
#include "platform/ui/runtime.h"

namespace qx::calc {

double Store(long double result) {
  const double stored = static_cast<double>(result);
  if (std::isinf(stored)) lang::Raise(lang::ErrorCode::Overflow);
  return stored;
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
