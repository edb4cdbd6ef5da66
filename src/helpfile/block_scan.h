#pragma once
// The chunks of a part of one block of lines that need a closer look, found by one
// vector run over that part, with their masks and the line ends before each.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "helpfile/line_blocks.h"
#include "helpfile/search_masks.h"

namespace qx::helpfile {

class BlockScan {
 public:
  // dots: note also chunks where a full stop starts a line.
  BlockScan(const CandidateFilter& filter, bool dots) : filter_(filter), dots_(dots) {}

  // The chunks of the block's bytes [from, to) with a candidate, a mark or a dot when
  // asked for, in order; the last one the chunk that makes lineLimit line ends when the
  // part has that many (-1: no limit: reachedLimit tells). from is a multiple of 64, to
  // one as well or the block's size. Bits for bytes past the end of the block are clear.
  // The chunks stay valid until the next scan.
  std::span<const ChunkEvents> Scan(const LineBlocks& block, std::size_t from, std::size_t to,
                                    std::int64_t lineLimit, RunResult* result);

 private:
  // Notes the block's last, partial chunk as a run notes the others.
  void Note(const ChunkEvents& tail, std::int64_t lineLimit, RunResult* r);

  const CandidateFilter& filter_;
  bool dots_;
  std::vector<ChunkEvents> events_;  // room for every chunk of the largest part yet
};

// Calls each(i) for every set bit of mask, lowest first.
template <class Each>
void ForEachBit(std::uint64_t mask, Each&& each) {
  for (; mask != 0; mask &= mask - 1) each(static_cast<std::size_t>(std::countr_zero(mask)));
}

}  // namespace qx::helpfile
