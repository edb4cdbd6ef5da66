#include "help/help_module.h"

namespace qx::help {
namespace HELP {

ModuleState moduleState;

ui::PictureBox& pctBackground() { return frmHelpMain->Get<ui::PictureBox>("pctBackground"); }
ui::ScrollBar& vscHelp() { return frmHelpMain->Get<ui::ScrollBar>("vscHelp"); }
ui::ScrollBar& hscHelp() { return frmHelpMain->Get<ui::ScrollBar>("hscHelp"); }

void HelpMessage(const std::string& message) { ui::MessageBox(message, 0, "Help"); }

}  // namespace HELP

void ResetModuleState() { HELP::moduleState = HELP::ModuleState(); }

}  // namespace qx::help
