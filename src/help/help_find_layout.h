#pragma once
// frmHelpFind, the box that asks what to find, in the topic ("Find") or in all topics
// ("Search all topics"), and that stays up with its progress while a long search of the
// topic runs, and frmHelpFound, the list of the topics that hold it, with the progress
// of a long search. Both take the dialog colours of the help engine.
#include "platform/ui/layout.h"

namespace qx::help {

const ui::FormLayout& HelpFindLayout();
const ui::FormLayout& HelpFoundLayout();

}  // namespace qx::help
