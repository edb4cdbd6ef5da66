#pragma once
// Where a topic's lines start, found in one pass 64 bytes at a time through the chunk
// masks, as the registration scan finds its headers. A line is looked at by itself only
// where it may be the widest (the line ends and tabs of a chunk bound the lines inside
// it) or a header (it starts with "."). Only every kStride-th line start is kept, so
// that the index of a topic of a million lines takes a few hundred kilobytes, and any
// line is found by reading on from the start kept before it. A line longer than the
// largest read is streamed through and measured as it goes (LongLineMeasure), so that
// no line of any length is read whole. The pass can stop and go on: a topic's first page
// is known after its first read, and it can stop inside a long line, whose first columns
// are then known too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "helpfile/long_line.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

struct LineIndex {
  static constexpr std::int64_t kStride = 32;
  std::int64_t count = 0;   // text lines, up to the next header or the end of the file
  std::int64_t widest = 0;  // columns of the widest line, tabs expanded
  // 0-based file offsets where lines 1, 1 + kStride, 1 + 2 * kStride, ... start.
  std::vector<std::int64_t> starts;
  // The lines longer than the largest read, in line order.
  std::vector<LongLine> longLines;
};

// Columns of line once its tabs are expanded (ExpandTabs): the width the viewer shows it
// in, which the check measures too.
std::int64_t ExpandedWidth(std::string_view line, lang::Encoding encoding);

class LineIndexer {
 public:
  // Nothing to index.
  LineIndexer();
  // The topic whose text starts at the 0-based offset of the file open on fd, read with
  // pread; nothing is read yet. In UTF-8 text lines are measured in columns.
  LineIndexer(int fd, std::int64_t offset, lang::Encoding encoding = lang::Encoding::CodePage437);
  // A copy goes on from where this one is, with a read buffer of its own.
  LineIndexer(const LineIndexer& other);
  LineIndexer& operator=(const LineIndexer& other);
  LineIndexer(LineIndexer&&) noexcept;
  LineIndexer& operator=(LineIndexer&&) noexcept;
  ~LineIndexer();

  // Reads on until at least lines lines are indexed or the topic has ended. Read
  // failures raise qx::lang::Error, memory failures std::bad_alloc.
  void IndexThrough(std::int64_t lines);
  void IndexAll();
  // The same, but it stops inside a long line as soon as its start is known: a page can
  // show the line's first columns before the rest of it has been read.
  void IndexSome(std::int64_t lines);
  bool Done() const { return done_; }
  // What is indexed so far; the whole topic once Done().
  const LineIndex& Index() const { return index_; }
  // The long line the pass is inside of, once it is known to be a text line; null when
  // there is none.
  const LongLine* Pending() const;
  // The lines indexed and the pending one.
  std::int64_t Known() const { return index_.count + (Pending() ? 1 : 0); }

 private:
  struct AlignedFree {
    void operator()(char* p) const;
  };

  // One read and the scan of its complete lines, or of the long line it is inside of.
  void Step();
  // The n bytes read into the block, of the long line, measured.
  void MeasureLong(std::size_t n, bool eof);
  // The topic has ended.
  void Finish();
  std::size_t Read(std::size_t size);

  int fd_ = -1;
  lang::Encoding encoding_ = lang::Encoding::CodePage437;
  std::int64_t base_ = 0;  // file offset of the next read, a line start
  std::size_t readSize_ = 0;
  bool done_ = true;
  LineIndex index_;
  std::optional<LongLineMeasure> long_;  // the long line the pass is inside of
  std::unique_ptr<char, AlignedFree> block_;
  std::size_t capacity_ = 0;
};

}  // namespace qx::helpfile
