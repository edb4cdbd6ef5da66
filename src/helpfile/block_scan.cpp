#include "helpfile/block_scan.h"

#include <algorithm>

namespace qx::helpfile {

std::span<const ChunkEvents> BlockScan::Scan(const LineBlocks& block, std::size_t from, std::size_t to,
                                             std::int64_t lineLimit, RunResult* result) {
  const char* b = block.Data();
  const std::size_t size = std::min(to, block.Size()), whole = size / 64 * 64;
  if (events_.size() < (whole - from) / 64 + 1) events_.resize((whole - from) / 64 + 1);
  RunResult& r = *result;
  r = SearchRun(b, from, whole, filter_, {dots_, lineLimit}, events_.data());
  // The last chunk is only partly the block's: what lies past it is read (the bytes
  // carried over to the next block) but is no part of this one.
  if (!r.reachedLimit && whole < size) {
    ChunkEvents tail;
    SearchRun(b, whole, whole + 64, filter_, {dots_, 0}, &tail);
    const std::uint64_t inside = (std::uint64_t{1} << (size - whole)) - 1;
    SearchMasks& m = tail.masks;
    m.ends &= inside;
    m.dots &= inside;
    m.candidates &= inside;
    m.marks &= inside;
    tail.linesBefore = r.lines;
    Note(tail, lineLimit, &r);
  }
  return {events_.data(), r.noted};
}

void BlockScan::Note(const ChunkEvents& tail, std::int64_t lineLimit, RunResult* r) {
  const SearchMasks& m = tail.masks;
  const int ends = std::popcount(m.ends);
  r->reachedLimit = lineLimit >= 0 && r->lines + ends >= lineLimit;
  if (r->reachedLimit || (m.candidates | m.marks | (dots_ ? m.dots : 0))) events_[r->noted++] = tail;
  if (!r->reachedLimit) r->lines += ends;
}

}  // namespace qx::helpfile
