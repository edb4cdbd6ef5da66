#include "helpfile/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#include "helpfile/chunk_masks.h"
#include "helpfile/plain_run.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kChunk = 64;
constexpr std::align_val_t kAlignment{kChunk};

std::size_t Rounded(std::size_t n) { return (n + kChunk - 1) / kChunk * kChunk; }

}  // namespace

void LineReader::AlignedFree::operator()(char* p) const { ::operator delete[](p, kAlignment); }

LineReader::LineReader(int fd, std::int64_t offset, std::size_t blockSize)
    : fd_(fd),
      blockSize_(blockSize),
      readSize_(std::min(blockSize, kFirstRead)),
      block_(static_cast<char*>(::operator new[](Rounded(blockSize), kAlignment))),
      base_(offset) {}

bool LineReader::Fill() {
  base_ += static_cast<std::int64_t>(end_);
  pos_ = end_ = 0;
  cr_ = lf_ = -1;
  for (;;) {
    const ssize_t got = pread(fd_, block_.get(), readSize_, base_);
    if (got >= 0) {
      end_ = static_cast<std::size_t>(got);
      // The mask scan reads the last chunk whole: what lies past the data is defined.
      std::memset(block_.get() + end_, 0, Rounded(end_) - end_);
      readSize_ = std::min(blockSize_, readSize_ * 2);
      return got > 0;
    }
    if (errno != EINTR) lang::Raise(lang::ErrorCode::DeviceIOError);
  }
}

std::int64_t LineReader::SkipPlainLines() {
  const char* b = block_.get();
  if (pos_ >= end_ || b[pos_] == '.') return 0;
  // A CR that ends the block may be the first half of CR LF: that line stays for Next.
  const std::size_t limit = b[end_ - 1] == '\r' ? end_ - 1 : end_;
  const std::size_t wholeEnd = limit / kChunk * kChunk;  // end of the whole chunks
  std::size_t chunk = pos_ / kChunk * kChunk;
  std::uint64_t keep = ~std::uint64_t{0} << (pos_ - chunk);
  // Bit 0: the last byte of the chunk before was a CR, or an LF.
  std::uint64_t crBefore = 0, lfBefore = 0;
  std::int64_t lines = 0;
  while (chunk < limit) {
    // Past the first chunk, runs of chunks without a dotted line start are counted
    // whole; the masks are needed only at the edges and where a line starts with ".".
    if (chunk > pos_ && chunk < wholeEnd) {
      chunk = PlainRun(b, chunk, wholeEnd, &lines);
      crBefore = b[chunk - 1] == '\r';
      lfBefore = b[chunk - 1] == '\n';
      if (chunk >= limit) break;
    }
    if (limit - chunk < kChunk) keep &= (std::uint64_t{1} << (limit - chunk)) - 1;
    ChunkMasks m = MasksOf(b + chunk);
    // Line starts come only from the line ends kept, so a full stop outside the window
    // is never taken (one just past a block's data stops the skip where it ends anyway).
    m.cr &= keep;
    m.lf &= keep;
    const std::uint64_t afterCr = (m.cr << 1) | crBefore;
    // CR ends a line; LF ends one unless it completes CR LF.
    const std::uint64_t ends = m.cr | (m.lf & ~afterCr);
    // Bytes just after a line end byte: a line start, unless it is the LF of CR LF,
    // which is no full stop anyway.
    const std::uint64_t starts = (m.lf << 1) | lfBefore | afterCr;
    if (const std::uint64_t dotted = starts & m.dot) {
      lines += std::popcount(ends & ((dotted & (~dotted + 1)) - 1));
      pos_ = chunk + static_cast<std::size_t>(std::countr_zero(dotted));
      return lines;
    }
    lines += std::popcount(ends);
    crBefore = m.cr >> 63;
    lfBefore = m.lf >> 63;
    keep = ~std::uint64_t{0};
    chunk += kChunk;
  }
  // Just after the last line end of the window.
  std::size_t next = limit;
  while (next > pos_ && b[next - 1] != '\r' && b[next - 1] != '\n') --next;
  pos_ = next;
  return lines;
}

std::size_t LineReader::LineEnd() {
  const auto pos = static_cast<std::ptrdiff_t>(pos_);
  const auto find = [&](int c) {
    const void* hit = std::memchr(block_.get() + pos_, c, end_ - pos_);
    return hit ? static_cast<const char*>(hit) - block_.get()
               : static_cast<std::ptrdiff_t>(end_);
  };
  if (cr_ < pos) cr_ = find('\r');
  if (lf_ < pos) lf_ = find('\n');
  return static_cast<std::size_t>(std::min(cr_, lf_));
}

}  // namespace qx::helpfile
