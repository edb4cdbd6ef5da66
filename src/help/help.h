#pragma once
// HELP: the help engine's public procedures, as the main program and the help window use
// them. Arguments are by reference, as the engine's callers pass them.
#include <string>

namespace qx::ui { class Runtime; }

namespace qx::help {

namespace HELP {

// Registers the help file; result -1 on success, 0 on failure (reported to the user).
void HelpRegister(std::string& fileName, int& result);
// Shows a topic; returns when the help window has been closed (the first call) or once
// the topic is on screen (calls made from inside the window).
void HelpShowTopic(std::string& topic);
// The Index dialog; shows the topic chosen there.
void HelpSearch();
// Closes the help window (nothing when it is not loaded).
void HelpClose();
// Colours 0 to 15 are applied, others ignored one by one; bits 3 to 7 of buttonFlags hide
// Contents, Index, Back, History and Cancel.
void HelpSetOptions(int& textBack, int& textFore, int& dialogBack, int& dialogFore,
                    int& windowBack, int& linkColor, int& buttonFlags);

}  // namespace HELP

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
