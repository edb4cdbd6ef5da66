#pragma once
// ERRORMSG's state: what ShowErrorMsg leaves for the dialog's Load handler, which sizes
// the dialog from it.
#include <string>

namespace qx::shell {

struct ErrorDialog {
  int msg_length = 0;     // characters of the message shown
  std::string error_msg;  // that message, which the dialog's label breaks into lines
};

}  // namespace qx::shell
