#pragma once
// QXHELP: the main program. The process entry (main.cpp) opens the terminal and hands
// its backends here; tests hand a virtual terminal.
#include <string>

#include "platform/term/backend.h"
#include "shell/command_line.h"

namespace qx::shell {

struct Outcome {
  int status = 0;        // 0 normally; 1 after an untrapped error
  std::string message;   // the untrapped error's message, for standard error
};

// Runs the whole program: appearance settings, registration of the help file, the topic
// (from the request, else from the hand-off file), then help or the calculator. Names
// without a directory are those of the current directory.
Outcome RunQxHelp(term::Display& display, term::InputSource& input, const Request& request = {});

}  // namespace qx::shell
