#pragma once
// A help file as it is opened once by whatever reads it, the viewer or the author's tool:
// its encoding, told by its first bytes, and the table of its topics. The byte order mark
// cannot begin a file of the old format except as preamble text, which is never shown:
// a file that starts with it is UTF-8, and its first line starts after the mark.
#include <string>
#include <string_view>

#include "helpfile/topic_table.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

class HelpFile {
 public:
  // No file: code page 437, and a table of empty places with nothing to read.
  HelpFile();
  // The help file open on fd, read through the table's own duplicate of it
  // (qx::lang::Error when that cannot be made). A file whose first bytes cannot be read
  // is code page 437, as an empty one is.
  explicit HelpFile(int fd);

  lang::Encoding Encoding() const { return encoding_; }
  // constexpr: a reference to the table of a help file of static storage is bound before
  // anything runs.
  constexpr TopicTable& Topics() { return topics_; }

 private:
  lang::Encoding encoding_ = lang::Encoding::CodePage437;
  TopicTable topics_;
};

// The encoding of the help file open on fd, told by its first bytes: code page 437 when
// they cannot be read.
lang::Encoding EncodingOf(int fd);

// Text of a help file of that encoding, a name or a line, as UTF-8 that shows what the
// viewer draws and is safe to print anywhere: no byte of it reaches a terminal as a
// control character.
std::string Printable(std::string_view text, lang::Encoding encoding);

}  // namespace qx::helpfile
