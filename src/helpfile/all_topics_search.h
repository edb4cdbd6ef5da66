#pragma once
// Searching every topic of the help file: one pass over the file in blocks of whole
// lines, scanned by the same vector scan as the registration and the topic search, a
// step at a time (a read, or the scan of a bounded part of a block with what it finds)
// so that the caller can show progress and stop between steps however long the lines
// are. Header and name lines are told apart where a full stop starts a line; only text
// lines are searched. Memory stays that of one block, besides what is found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/block_scan.h"
#include "helpfile/line_blocks.h"
#include "helpfile/search_masks.h"
#include "helpfile/text_query.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

// What a topic's row keeps of the first of its lines that holds a match, tabs expanded:
// the line from its start when the match begins within kFromStart bytes of it as shown,
// else a stretch from kLead bytes before the match on (at a character's start, its tabs
// expanded from there); either cut to kLineKept bytes.
struct FoundLine {
  static constexpr std::size_t kLineKept = 256, kFromStart = 128, kLead = 32;
  std::string text;
  // The first match in text: its bytes [begin, end), end cut where text is.
  std::size_t begin = 0, end = 0;
  bool cut = false;  // text starts after the line's start
  friend bool operator==(const FoundLine&, const FoundLine&) = default;
};

// The FoundLine of a line whose first match is bytes [begin, end) of line. line may
// start after the line does, if it holds kFromStart bytes before begin, and end before
// the line does, if it holds kFromStart + kLineKept bytes from its start.
FoundLine KeptLine(std::string_view line, std::size_t begin, std::size_t end, lang::Encoding encoding);

struct FoundTopic {
  std::string name;          // its name line as read
  std::int64_t matches = 0;  // in its text lines
  FoundLine firstLine;
  friend bool operator==(const FoundTopic&, const FoundTopic&) = default;
};

class AllTopicsSearch {
 public:
  // Searches the help file open on fd from its first byte (past the byte order mark of a
  // UTF-8 file); fd's own offset is not used.
  AllTopicsSearch(int fd, std::string_view query, lang::Encoding encoding = lang::Encoding::CodePage437);
  AllTopicsSearch(const AllTopicsSearch&) = delete;
  AllTopicsSearch& operator=(const AllTopicsSearch&) = delete;

  // Searches on a step; false once the whole file has been searched. Read failures
  // raise qx::lang::Error, memory failures std::bad_alloc.
  bool Step();

  // The topics with at least one match, in file order, as far as the search has got.
  const std::vector<FoundTopic>& Found() const { return found_; }
  // Bytes searched so far, and the file's size when the search began.
  std::int64_t Searched() const { return blocks_.Offset() + static_cast<std::int64_t>(pos_); }
  std::int64_t FileSize() const { return fileSize_; }

 private:
  // The scan of a block goes on in parts of this many bytes.
  static constexpr std::size_t kPart = 2 * LineBlocks::kBlockSize;

  // Takes the name line that starts at b[from]; returns the offset past its line end.
  std::size_t TakeName(const char* b, std::size_t from, std::size_t size);
  void Add(const char* b, std::size_t begin, std::size_t end, std::size_t size);

  TextQuery query_;
  CandidateFilter filter_;
  BlockScan scan_;
  LineBlocks blocks_;
  std::int64_t fileSize_ = 0;
  bool finished_ = false;
  bool inBlock_ = false;
  std::size_t pos_ = 0;     // where the scan of the block goes on
  std::size_t skip_ = 0;    // matches before this offset of the block lie in a header or name line
  bool inTopic_ = false;    // past the first header: the preamble is not searched
  bool nameNext_ = false;   // a header ended the last block: the next line is its name
  bool counted_ = false;    // the current topic is in found_
  std::string name_;        // of the current topic
  std::vector<FoundTopic> found_;
};

}  // namespace qx::helpfile
