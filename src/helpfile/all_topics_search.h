#pragma once
// Searching every topic of the help file: one pass over the file in blocks of whole
// lines, scanned by the same vector scan as the registration and the topic search, a
// block at a time so that the caller can show progress and stop between blocks. Header
// and name lines are told apart where a full stop starts a line; only text lines are
// searched. Memory stays that of one block, besides what is found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/block_scan.h"
#include "helpfile/line_blocks.h"
#include "helpfile/search_masks.h"
#include "helpfile/text_query.h"

namespace qx::helpfile {

struct FoundTopic {
  std::string name;          // its name line as read
  std::int64_t matches = 0;  // in its text lines
  // The first of its lines that holds a match, tabs expanded, cut to kLineKept bytes.
  std::string firstLine;
  static constexpr std::size_t kLineKept = 256;
};

class AllTopicsSearch {
 public:
  // Searches the help file open on fd from its first byte; fd's own offset is not used.
  AllTopicsSearch(int fd, std::string_view query);
  AllTopicsSearch(const AllTopicsSearch&) = delete;
  AllTopicsSearch& operator=(const AllTopicsSearch&) = delete;

  // Searches the next block; false once the whole file has been searched. Read failures
  // raise qx::lang::Error, memory failures std::bad_alloc.
  bool Step();

  // The topics with at least one match, in file order, as far as the search has got.
  const std::vector<FoundTopic>& Found() const { return found_; }
  // Bytes searched so far, and the file's size when the search began.
  std::int64_t Searched() const { return blocks_.Offset() + static_cast<std::int64_t>(blocks_.Size()); }
  std::int64_t FileSize() const { return fileSize_; }

 private:
  // Takes the name line that starts at b[from]; returns the offset past its line end.
  std::size_t TakeName(const char* b, std::size_t from, std::size_t size);
  void Add(const char* b, std::size_t begin, std::size_t size);

  TextQuery query_;
  CandidateFilter filter_;
  BlockScan scan_;
  LineBlocks blocks_;
  std::int64_t fileSize_ = 0;
  bool finished_ = false;
  bool inTopic_ = false;    // past the first header: the preamble is not searched
  bool nameNext_ = false;   // a header ended the last block: the next line is its name
  bool counted_ = false;    // the current topic is in found_
  std::string name_;        // of the current topic
  std::vector<FoundTopic> found_;
};

}  // namespace qx::helpfile
