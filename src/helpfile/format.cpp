/*
 * Tests the mark, then the rest: ".TOPIC:" passes, ".TOPIC: x" fails.
 */
#include "helpfile/format.h"

namespace qx::helpfile {

bool IsHeaderLine(std::string_view line) {
  return line.starts_with(kHeader) && line.find_first_not_of(' ', kHeader.size()) == std::string_view::npos;
}

}  // namespace qx::helpfile
