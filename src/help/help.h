#pragma once
// HELP: the help engine's public procedures, as the main program and the help window use
// them. Arguments are by reference, as the engine's callers pass them.
#include <string>

#include "platform/ui/runtime.h"

namespace qx::help {

namespace HELP {

// Registers the help file; result -1 on success, 0 on failure (reported to the user).
void HelpRegister(std::string& fileName, int& result);
// The help window; the main program shows it modally once the first topic is in it.
inline constexpr ui::FormRef frmHelpMain{"frmHelpMain"};

// Shows a topic in the help window. The first call leaves the window hidden, for the
// caller to show modally; calls from inside the window redraw it. True when the topic is
// now the window's and the window is loaded: a topic refused, or a failure that closed
// the window, gives false.
bool HelpShowTopic(std::string& topic);
// The Index dialog; shows the topic chosen there.
void HelpSearch();
// Closes the help window (nothing when it is not loaded).
void HelpClose();
// Colours 0 to 15 are applied, others ignored one by one; bits 3 to 7 of buttonFlags hide
// Contents, Index, Back, History and Cancel.
void HelpSetOptions(int& textBack, int& textFore, int& dialogBack, int& dialogFore,
                    int& windowBack, int& linkColor, int& buttonFlags);

}  // namespace HELP

using HELP::frmHelpMain;
using HELP::HelpClose;
using HELP::HelpRegister;
using HELP::HelpSearch;
using HELP::HelpSetOptions;
using HELP::HelpShowTopic;

// Makes frmHelpMain and frmHelpUtils known to the runtime with their handlers.
void RegisterForms(ui::Runtime& runtime);
// Module state as at program start.
void ResetModuleState();

}  // namespace qx::help
