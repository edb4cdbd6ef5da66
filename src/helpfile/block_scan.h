#pragma once
// The chunks of one block of lines that need a closer look, one after the other, with
// their masks; a run of chunks between them is passed by the vector scan at once.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "helpfile/line_blocks.h"
#include "helpfile/search_masks.h"

namespace qx::helpfile {

class BlockScan {
 public:
  // dots: stop also at chunks where a full stop starts a line.
  BlockScan(const LineBlocks& block, const CandidateFilter& filter, bool dots)
      : block_(block), filter_(filter), dots_(dots) {}

  // Moves to the next chunk that holds a candidate, a mark, a dot when asked for, or the
  // line end that makes lineLimit more line ends (-1: no limit), or the block's last
  // chunk; the line ends of the chunks passed on the way are added to *lines, those of
  // the chunk moved to are not. False at the end of the block.
  bool Next(std::int64_t lineLimit, std::int64_t* lines);

  // Offset of the chunk in the block.
  std::size_t Chunk() const { return chunk_; }
  // Bits for bytes past the end of the block are clear.
  const SearchMasks& Masks() const { return masks_; }

 private:
  const LineBlocks& block_;
  const CandidateFilter& filter_;
  bool dots_;
  bool started_ = false;
  std::size_t chunk_ = 0;
  SearchMasks masks_;
};

// Calls each(i) for every set bit of mask, lowest first.
template <class Each>
void ForEachBit(std::uint64_t mask, Each&& each) {
  for (; mask != 0; mask &= mask - 1) each(static_cast<std::size_t>(std::countr_zero(mask)));
}

}  // namespace qx::helpfile
