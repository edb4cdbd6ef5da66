#pragma once
// The check of a help file: what the viewer would show wrongly or not at all. Errors are
// faults a reader meets (a link that leads nowhere, a topic that can never be shown);
// warnings are what a reader may not expect (text never shown, sideways scrolling,
// glyphs where control bytes stand).
#include <cstdint>
#include <string>
#include <vector>

#include "qxhlp/check_scan.h"

namespace qx::qxhlp {

struct CheckResult {
  std::vector<Diagnostic> diagnostics;  // sorted by line
  std::int64_t topics = 0, links = 0, lines = 0;
  int errors() const;
};

// The regular file open on fd, read in pieces of pieceSize bytes by up to threads
// threads (0: one per processor). Raises std::runtime_error when it cannot be read.
CheckResult CheckHelpFile(int fd, std::int64_t pieceSize = std::int64_t{1} << 20, unsigned threads = 0);

}  // namespace qx::qxhlp
