#pragma once
// Info manuals to one help book: a topic per node, named by the node's name (the first
// manual's Top is Contents, another's takes the manual's name); the node's Next, Prev and
// Up, its menu entries and its cross-references become links. A reference into a manual
// that is not converted in the same run stays plain text, with a warning.
#include <vector>

#include "qxhlp/help_book.h"
#include "qxhlp/info_file.h"

namespace qx::qxhlp {

void ConvertInfo(const std::vector<InfoManual>& manuals, HelpBook& book, const WarningSink& warn);

}  // namespace qx::qxhlp
