#pragma once
// The rows of Search all's list: a topic's name, its number of matches and what of its
// first matching line a row has room for. When the row would end before that line's
// first match, it shows a stretch of the line from a little before the match instead,
// led by an ellipsis ("…" in a UTF-8 file, "..." in code page 437), so that the match
// is always in view. Pure text: the list makes a row when it shows it.
#include <cstddef>
#include <string>
#include <string_view>

#include "helpfile/all_topics_search.h"
#include "platform/lang/utf8.h"

namespace qx::help {

// Columns of a row: the name, the number of matches, then two blanks and the line.
constexpr int kFoundNameColumns = 20, kFoundCountColumns = 6;
// At most this many columns of the line stand before the match in a stretch.
constexpr int kFoundLeadColumns = 10;

// The row of a topic in a list whose items have columns columns.
std::string FoundRow(const helpfile::FoundTopic& topic, int columns, lang::Encoding encoding);
// What a row shows of the line in width columns (more of it may follow, past the row's
// edge): the line from its first non-blank, or an ellipsis and a stretch of it.
std::string FoundRowLine(const helpfile::FoundLine& line, int width, lang::Encoding encoding);
// A start of the row that holds at least characters characters: the name part when it
// does, else the whole row; what typing a topic's first letters compares with.
std::string FoundRowStart(const helpfile::FoundTopic& topic, std::size_t characters, int columns,
                          lang::Encoding encoding);

}  // namespace qx::help
