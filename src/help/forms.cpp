/*
 * Pairs the layouts of the help window and the Index dialog with their handlers and registers both
 * with the runtime.
 */
#include "forms/help_main_layout.h"
#include "forms/help_utils_layout.h"
#include "help/help.h"
#include "help/help_utils.h"
#include "help/help_window.h"
#include "platform/ui/runtime.h"

namespace qx::help {

void RegisterForms(ui::Runtime& runtime) {
  runtime.Register(forms::HelpMainLayout(), HELPF::Handlers());
  runtime.Register(forms::HelpUtilsLayout(), HELPUTIL::Handlers());
}

}  // namespace qx::help
