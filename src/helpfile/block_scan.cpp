#include "helpfile/block_scan.h"

namespace qx::helpfile {

bool BlockScan::Next(std::int64_t lineLimit, std::int64_t* lines) {
  chunk_ = started_ ? chunk_ + 64 : 0;
  started_ = true;
  const char* b = block_.Data();
  const std::size_t size = block_.Size(), whole = size / 64 * 64;
  if (chunk_ < whole) {
    chunk_ = SearchRun(b, chunk_, whole, filter_, {dots_, lineLimit}, lines, &masks_);
    if (chunk_ < whole) return true;
  }
  if (chunk_ >= size) return false;
  // The last chunk is only partly the block's: what lies past it is read (the bytes
  // carried over to the next block) but is no part of this one. A limit of 0 line ends
  // stops the run at once, so nothing of it is counted.
  std::int64_t none = 0;
  SearchRun(b, chunk_, chunk_ + 64, filter_, {dots_, 0}, &none, &masks_);
  const std::uint64_t inside = (std::uint64_t{1} << (size - chunk_)) - 1;
  masks_.ends &= inside;
  masks_.starts &= inside;
  masks_.dots &= inside;
  masks_.candidates &= inside;
  masks_.marks &= inside;
  return true;
}

}  // namespace qx::helpfile
