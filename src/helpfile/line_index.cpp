#include "helpfile/line_index.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "helpfile/chunk_masks.h"
#include "helpfile/format.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kChunk = 64;
constexpr std::align_val_t kAlignment{kChunk};
// As the line reader: a short topic is read in one small read, a long one in large reads.
constexpr std::size_t kFirstRead = std::size_t{16} << 10;
constexpr std::size_t kLargestRead = std::size_t{128} << 10;
// A tab widens its line by at most this many columns beyond its own byte; any other byte
// takes a column at most.
constexpr std::int64_t kTabWidening = 3;

std::size_t Rounded(std::size_t n) { return (n + kChunk - 1) / kChunk * kChunk; }

// Bits 0 to n - 1.
[[gnu::always_inline]] inline std::uint64_t Below(std::size_t n) {
  return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

// The position of the k-th set bit (from 0) of bits.
[[gnu::always_inline]] inline int NthBit(std::uint64_t bits, int k) {
  for (; k > 0; --k) bits &= bits - 1;
  return std::countr_zero(bits);
}

// The scan of one block, which starts at a line start: its complete lines go into the
// index. The scan, with all it calls inlined, is compiled a second time for processors
// that count bits in one instruction, which every chunk asks for; the choice is made
// once at start.
class BlockScan {
 public:
  enum class Outcome { Continue, Header, Incomplete };

  BlockScan(const char* block, std::size_t n, bool eof, std::int64_t base, lang::Encoding encoding,
            LineIndex& index)
      : b_(block), n_(n), eof_(eof), base_(base), encoding_(encoding), index_(index),
        lineDotted_(n > 0 && block[0] == '.') {}

  // Where the complete lines end: the start of the first line not taken.
  std::size_t Taken() const { return lineStart_; }

  __attribute__((target_clones("arch=x86-64-v3", "default"))) Outcome Scan() {
    std::uint64_t crBefore = 0, endBefore = 1;  // bit 0: the byte before the chunk
    for (chunk_ = 0; chunk_ < n_; chunk_ += kChunk) {
      const ChunkMasks m = MasksOf(b_ + chunk_);
      marks_ = encoding_ == lang::Encoding::Utf8 ? m.tab | m.high : m.tab;
      const std::uint64_t afterCr = (m.cr << 1) | crBefore;
      // CR ends a line; LF ends one unless it completes CR LF.
      const std::uint64_t ends = m.cr | (m.lf & ~afterCr);
      // A line starts after a CR or LF, except at the LF of CR LF (which is no full stop).
      const std::uint64_t dotted = (((m.cr | m.lf) << 1) | endBefore) & m.dot;
      const bool edge = chunk_ + kChunk >= n_;
      const Outcome o = dotted == 0 && !edge && !lineDotted_ ? Quick(ends) : Close(ends, edge);
      if (o != Outcome::Continue) return o;
      marksBeforeChunk_ += std::popcount(marks_);
      crBefore = m.cr >> 63;
      endBefore = (m.cr | m.lf) >> 63;
    }
    return Outcome::Continue;
  }

 private:
  // The lines that end in a chunk where no line starts with a full stop and the current
  // line does not either: the first is measured, the others, which lie between the
  // chunk's first line end and its last, only when that span could hold the widest.
  [[gnu::always_inline]] Outcome Quick(std::uint64_t ends) {
    if (ends == 0) return Outcome::Continue;
    const int first = std::countr_zero(ends);
    const int last = 63 - std::countl_zero(ends);
    if (ends != (ends & -ends)) {
      const int marks = std::popcount(marks_ & Below(static_cast<std::size_t>(last)) &
                                     ~Below(static_cast<std::size_t>(first) + 1));
      if (last - first - 1 + kTabWidening * marks > index_.widest) return Close(ends, false);
    }
    Measure(chunk_ + static_cast<std::size_t>(first));
    const std::int64_t before = index_.count;
    const int k = std::popcount(ends);
    // The starts kept for lines that begin after one of these ends.
    for (std::int64_t line = (before / LineIndex::kStride + 1) * LineIndex::kStride; line <= before + k;
         line += LineIndex::kStride)
      Keep(StartAfter(chunk_ + static_cast<std::size_t>(NthBit(ends, static_cast<int>(line - before - 1)))));
    index_.count += k;
    NewLine(StartAfter(chunk_ + static_cast<std::size_t>(last)));
    return Outcome::Continue;
  }

  // Line by line: at the edge of the block, where a line may be a header, or may be the
  // widest.
  [[gnu::always_inline]] Outcome Close(std::uint64_t ends, bool edge) {
    for (std::uint64_t e = ends; e != 0; e &= e - 1) {
      const Outcome o = EndLine(chunk_ + static_cast<std::size_t>(std::countr_zero(e)));
      if (o != Outcome::Continue) return o;
    }
    // The last line of the file may end without a line end.
    if (edge && eof_ && lineStart_ < n_) return EndLine(n_);
    return Outcome::Continue;
  }

  // The current line ends at end: its columns, exactly where it may be the widest.
  [[gnu::always_inline]] void Measure(std::size_t end) {
    const std::int64_t marks = MarksBefore(end) - marksAtLineStart_;
    const auto length = static_cast<std::int64_t>(end - lineStart_);
    if (marks == 0) {
      index_.widest = std::max(index_.widest, length);
    } else if (length + kTabWidening * marks > index_.widest) {
      index_.widest =
          std::max(index_.widest, ExpandedWidth(std::string_view(b_ + lineStart_, end - lineStart_), encoding_));
    }
  }

  // The current line ends at end (a line end byte, or the end of the file).
  [[gnu::always_inline]] Outcome EndLine(std::size_t end) {
    if (end < n_ && b_[end] == '\r' && end + 1 == n_ && !eof_) return Outcome::Incomplete;  // CR LF?
    if (lineDotted_ && IsHeaderLine(std::string_view(b_ + lineStart_, end - lineStart_))) return Outcome::Header;
    Measure(end);
    ++index_.count;
    const std::size_t next = end < n_ ? StartAfter(end) : n_;
    if (index_.count % LineIndex::kStride == 0) Keep(next);
    NewLine(next);
    return Outcome::Continue;
  }

  [[gnu::always_inline]] void NewLine(std::size_t start) {
    lineStart_ = start;
    marksAtLineStart_ = MarksBefore(start);
    lineDotted_ = start < n_ && b_[start] == '.';
  }

  [[gnu::always_inline]] void Keep(std::size_t start) {
    index_.starts.push_back(base_ + static_cast<std::int64_t>(start));
  }

  [[gnu::always_inline]] std::size_t StartAfter(std::size_t end) const {
    return end + 1 + (b_[end] == '\r' && end + 1 < n_ && b_[end + 1] == '\n' ? 1 : 0);
  }

  // Marks of the block before position p, which lies in the current chunk or just past it
  // (past it only by a line end, which is no mark).
  [[gnu::always_inline]] std::int64_t MarksBefore(std::size_t p) const {
    return marksBeforeChunk_ + std::popcount(marks_ & Below(p - chunk_));
  }

  const char* b_;
  std::size_t n_;
  bool eof_;
  std::int64_t base_;  // file offset of b_[0]
  lang::Encoding encoding_;
  LineIndex& index_;
  std::size_t chunk_ = 0;
  // Bytes that may make a line's columns other than its bytes: tabs, and in UTF-8 text the
  // bytes beyond ASCII; of the current chunk.
  std::uint64_t marks_ = 0;
  std::int64_t marksBeforeChunk_ = 0;
  std::size_t lineStart_ = 0;
  std::int64_t marksAtLineStart_ = 0;
  bool lineDotted_;  // the current line starts with a full stop
};

}  // namespace

// Counted as ExpandTabs lays the line out, without making the expanded copy.
std::int64_t ExpandedWidth(std::string_view line, lang::Encoding encoding) {
  LinePoint at;
  for (std::size_t i = 0; i < line.size();) Advance(line, i, at, encoding);
  return at.columns;
}

void LineIndexer::AlignedFree::operator()(char* p) const { ::operator delete[](p, kAlignment); }

LineIndexer::LineIndexer() = default;

LineIndexer::LineIndexer(int fd, std::int64_t offset, lang::Encoding encoding)
    : fd_(fd),
      encoding_(encoding), base_(offset), readSize_(kFirstRead), done_(false) {
  index_.starts.push_back(offset);
}

LineIndexer::LineIndexer(const LineIndexer& other)
    : fd_(other.fd_),
      encoding_(other.encoding_),
      base_(other.base_),
      readSize_(other.readSize_),
      done_(other.done_),
      index_(other.index_),
      long_(other.long_) {}

LineIndexer& LineIndexer::operator=(const LineIndexer& other) {
  if (this != &other) *this = LineIndexer(other);
  return *this;
}

LineIndexer::LineIndexer(LineIndexer&&) noexcept = default;
LineIndexer& LineIndexer::operator=(LineIndexer&&) noexcept = default;
LineIndexer::~LineIndexer() = default;

void LineIndexer::IndexThrough(std::int64_t lines) {
  while (!done_ && index_.count < lines) Step();
}

void LineIndexer::IndexAll() { IndexThrough(std::numeric_limits<std::int64_t>::max()); }

void LineIndexer::IndexSome(std::int64_t lines) {
  while (!done_ && Known() < lines && !long_) Step();
}

const LongLine* LineIndexer::Pending() const {
  return long_ && !long_->MayBeHeader() ? &long_->Line() : nullptr;
}

void LineIndexer::Step() {
  if (long_) {
    const std::size_t n = Read(kLargestRead);
    MeasureLong(n, n < kLargestRead);
    return;
  }
  const std::size_t n = Read(readSize_);
  const bool eof = n < readSize_;
  BlockScan scan(block_.get(), n, eof, base_, encoding_, index_);
  if (n == 0 || scan.Scan() == BlockScan::Outcome::Header || eof) {
    Finish();
    return;
  }
  if (scan.Taken() == 0) {
    if (readSize_ < kLargestRead) {
      readSize_ *= 2;  // a line longer than the block: read it whole if it fits the largest read
      return;
    }
    // Longer than the largest read: measured as the reads go through it.
    long_.emplace(index_.count + 1, base_, encoding_);
    MeasureLong(n, false);
    return;
  }
  base_ += static_cast<std::int64_t>(scan.Taken());
  readSize_ = std::max(readSize_, std::min(kLargestRead, readSize_ * 2));
}

void LineIndexer::MeasureLong(std::size_t n, bool eof) {
  switch (long_->Take(block_.get(), n, eof)) {
    case LongLineMeasure::Outcome::More:
      base_ = long_->Offset();
      return;
    case LongLineMeasure::Outcome::Header:
      long_.reset();
      Finish();
      return;
    case LongLineMeasure::Outcome::Ended:
      break;
  }
  index_.longLines.push_back(long_->Line());
  long_.reset();
  const LongLine& line = index_.longLines.back();
  ++index_.count;
  index_.widest = std::max(index_.widest, line.columns);
  if (index_.count % LineIndex::kStride == 0) index_.starts.push_back(line.next);
  base_ = line.next;
}

void LineIndexer::Finish() {
  done_ = true;
  // Only the lines there are: the start after the last line is no line's.
  index_.starts.resize(static_cast<std::size_t>((index_.count + LineIndex::kStride - 1) / LineIndex::kStride));
  block_.reset();
  capacity_ = 0;
}

// Reads size bytes from base_, less at the end of the file.
std::size_t LineIndexer::Read(std::size_t size) {
  if (size > capacity_) {
    block_.reset(static_cast<char*>(::operator new[](Rounded(size), kAlignment)));
    capacity_ = size;
  }
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd_, block_.get() + got, size - got, base_ + static_cast<std::int64_t>(got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      lang::Raise(lang::ErrorCode::DeviceIOError);
    }
    got += static_cast<std::size_t>(n);
  }
  // The masks read the last chunk whole.
  std::memset(block_.get() + got, 0, Rounded(got) - got);
  return got;
}

}  // namespace qx::helpfile
