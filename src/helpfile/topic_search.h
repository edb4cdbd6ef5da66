#pragma once
// Searching the current topic: its bytes are read from the help file where its text
// starts, in blocks of whole lines, and scanned by the vector scan; each match is given
// in the topic's own terms, a line and the columns its text is shown in (tabs expanded).
// The search goes a step at a time, each a read or the scan of a bounded part of a block
// with what it finds, so that the caller can read its input between steps however long
// the lines are.
#include <cstdint>
#include <vector>

#include "helpfile/block_scan.h"
#include "helpfile/line_blocks.h"
#include "helpfile/search_masks.h"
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

// Places in a line with its tabs expanded, followed along the line from its start, as
// the topic text expands them: a tab reaches the next stop by the columns shown, every
// other byte stays one place (a UTF-8 character takes its bytes' places and its
// columns). It follows a block a part at a time and keeps up with the line that runs on
// past each part, so that no part costs more than its own bytes.
class ShownColumns {
 public:
  // The block at b, whose first byte starts firstLine.
  ShownColumns(const char* b, std::int64_t firstLine, lang::Encoding encoding);

  // The places (from 1) at which bytes [begin, end) of line are shown, begin lying in
  // the part from on and never going back on the same line.
  std::pair<std::int64_t, std::int64_t> At(std::int64_t line, std::size_t from, std::size_t begin, std::size_t end);
  // The part [from, to) has been searched: keeps up with line, which holds byte to.
  void KeepUp(std::int64_t line, std::size_t from, std::size_t to);

 private:
  struct Place {
    std::int64_t places = 0, columns = 0;
  };
  Place Advance(std::size_t from, std::size_t to, Place at) const;
  // Follows line from its start, which lies in the part from on, at or before p.
  void StartLine(std::int64_t line, std::size_t from, std::size_t p);

  const char* text_;
  bool utf8_;
  std::int64_t line_;
  std::size_t pos_ = 0;
  Place at_;
};

class TopicSearch {
 public:
  // The count text lines that start at the file position textStart (from 1) of fd. A
  // topic that ends early at the end of the file gives the matches of its lines.
  TopicSearch(int fd, std::int64_t textStart, std::int64_t count, TextQuery query);
  TopicSearch(const TopicSearch&) = delete;
  TopicSearch& operator=(const TopicSearch&) = delete;

  // Searches on a step; false once every line has been searched. Read failures raise
  // qx::lang::Error, memory failures std::bad_alloc.
  bool Step();
  // The matches found so far, in the order they are shown.
  const std::vector<TopicMatch>& Matches() const { return matches_; }
  // Lines searched to their ends so far.
  std::int64_t Lines() const { return lines_; }

 private:
  // The scan of a block goes on in parts of this many bytes.
  static constexpr std::size_t kPart = 2 * LineBlocks::kBlockSize;

  TextQuery query_;
  CandidateFilter filter_;
  LineBlocks blocks_;
  BlockScan scan_;
  std::int64_t count_;
  std::int64_t lines_ = 0;  // line ends passed
  std::size_t pos_ = 0;     // where the scan of the block goes on
  bool inBlock_ = false;
  bool done_ = false;
  ShownColumns columns_;
  std::vector<TopicMatch> matches_;
};

// Every match of query in the count text lines that start at the file position
// textStart (from 1) of fd, in the order they are shown: a TopicSearch to its end.
std::vector<TopicMatch> FindInTopic(int fd, std::int64_t textStart, std::int64_t count, const TextQuery& query);

}  // namespace qx::helpfile
