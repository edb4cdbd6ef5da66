#pragma once
// Searching the current topic: its bytes are read from the help file where its text
// starts, in blocks of whole lines, and scanned by the vector scan; each match is given
// in the topic's own terms, a line and the columns its text is shown in (tabs expanded).
#include <cstdint>
#include <vector>

#include "helpfile/text_query.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

// In a UTF-8 topic, column and width are places in the line as its text gives it, tabs
// expanded (help::MatchAsShown makes columns of them).
struct TopicMatch {
  std::int32_t line = 0;    // from 1
  std::int32_t column = 0;  // of the first matched character, from 1, as shown
  std::int32_t width = 0;   // columns up to the last matched character, marks between included
  friend bool operator==(const TopicMatch&, const TopicMatch&) = default;
};

// Every match of query in the count text lines that start at the file position
// textStart (from 1) of fd, in the order they are shown. A topic that ends early at the
// end of the file gives the matches of its lines. Read failures raise qx::lang::Error,
// memory failures std::bad_alloc.
std::vector<TopicMatch> FindInTopic(int fd, std::int64_t textStart, std::int64_t count, const TextQuery& query,
                                    lang::Encoding encoding = lang::Encoding::CodePage437);

}  // namespace qx::helpfile
