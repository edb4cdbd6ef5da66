#pragma once
// The registration scan: one pass over the help file that fills the topic table. Lines
// are tested for the header where they lie in the read block; only name lines are copied.
#include "help/topic_table.h"

namespace qx::help {

// True for ".TOPIC:" followed by nothing but blanks (character 32); case-sensitive.
bool IsHeaderLine(std::string_view line);

// Reads fd from its first byte and adds every topic to table, with each topic's line
// count; entry 0 receives the number of preamble lines. A header that is the last line of
// the file starts a topic with an empty name and no text lines. The table is not cut.
// Read failures raise qx::lang::Error; memory failures std::bad_alloc.
void ScanHelpFile(int fd, TopicTable& table);

}  // namespace qx::help
