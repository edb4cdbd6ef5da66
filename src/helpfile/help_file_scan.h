#pragma once
// The registration scan: one pass over the help file that fills the topic table, run a
// topic at a time so that the table is read only as far as it is asked for. Lines are
// tested for the header where they lie in the read block; only name lines are copied.
#include <cstdint>
#include <string>
#include <string_view>

#include "helpfile/line_reader.h"
#include "helpfile/own_descriptor.h"

namespace qx::helpfile {

class TopicTable;

// True for ".TOPIC:" followed by nothing but blanks (character 32); case-sensitive.
bool IsHeaderLine(std::string_view line);

class HelpFileScan {
 public:
  // Reads its own duplicate of fd from the first byte, with pread: neither the
  // descriptor's offset nor its closing matters afterwards. Raises qx::lang::Error when
  // the descriptor cannot be duplicated.
  // Reads from byte offset on (past a byte order mark).
  HelpFileScan(int fd, std::int64_t offset);

  // Adds the next topic to table, after storing the line count of the one before it
  // (entry 0: the preamble's lines). At the end of the file stores the last count and
  // returns false. A header that is the last line of the file starts a topic with an
  // empty name and no text lines. Read failures raise qx::lang::Error, memory failures
  // std::bad_alloc.
  bool Next(TopicTable& table);

 private:
  OwnDescriptor file_;
  LineReader in_;
  std::int64_t topics_ = 0;
  std::int64_t lines_ = 0;  // since the last header
  std::string name_;        // the name line being read, its room kept from topic to topic
};

}  // namespace qx::helpfile
