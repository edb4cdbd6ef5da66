#pragma once
// The check of a help file: what the viewer would show wrongly or not at all. Errors are
// faults a reader meets (a link that leads nowhere, a topic that can never be shown);
// warnings are what a reader may not expect (text never shown, sideways scrolling,
// glyphs where control bytes stand). The file is read as the viewer reads it: a UTF-8
// one past its byte order mark, its names folded and its lines measured as the viewer
// folds and measures them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lang/utf8.h"

namespace qx::qxhlp {

struct Diagnostic {
  std::int64_t line;
  bool error;
  std::string message;  // in the file's encoding, as the names it quotes are
};

struct CheckResult {
  std::vector<Diagnostic> diagnostics;  // sorted by line
  std::int64_t topics = 0, links = 0, lines = 0;
  lang::Encoding encoding = lang::Encoding::CodePage437;  // of the file
  int errors() const;
};

// The regular file open on fd, read in pieces of pieceSize bytes by up to threads
// threads (0: one per processor). Raises std::runtime_error when it cannot be read.
CheckResult CheckHelpFile(int fd, std::int64_t pieceSize = std::int64_t{1} << 20, unsigned threads = 0);

}  // namespace qx::qxhlp
