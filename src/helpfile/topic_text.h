#pragma once
// Reading one topic's text lines from the open help file, tabs expanded.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lang/utf8.h"

namespace qx::helpfile {

// Each tab becomes the spaces that bring the next character to the smallest multiple of 4
// (1-based) beyond the tab's own position; in UTF-8 text positions count columns.
void ExpandTabs(std::string& line, lang::Encoding encoding = lang::Encoding::CodePage437);

// Replaces lines with elements 1 to count (element 0 unused) read from fd at the file
// position textStart (from 1), tabs expanded; returns the longest length (in columns, in
// UTF-8 text). Fewer lines than count raise InputPastEndOfFile, read failures
// qx::lang::Error, memory failures std::bad_alloc.
std::int64_t ReadTopicLines(int fd, std::int64_t textStart, std::int64_t count,
                            std::vector<std::string>& lines,
                            lang::Encoding encoding = lang::Encoding::CodePage437);

}  // namespace qx::helpfile
