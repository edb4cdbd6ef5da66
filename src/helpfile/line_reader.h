#pragma once
// Help files may be hundreds of megabytes, so they are not read through a stream: the
// reader pulls large 64-byte-aligned blocks with pread(2) and finds line ends with memchr,
// handing each line out as pieces of the block it lies in. Only the caller decides what
// to copy. A line ends at CR LF, CR or a lone LF; the last line may end at the end of the
// file. Runs of lines that need no look at all are skipped 64 bytes at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace qx::helpfile {

class LineReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{128} << 10;
  // The first read; each next one doubles, up to the block size. A topic near the start
  // of the file is then found without reading (and touching the memory of) a whole block,
  // and a long scan still reads whole blocks after a few reads.
  static constexpr std::size_t kFirstRead = std::size_t{16} << 10;

  // Reads fd from the 0-based byte offset on; the descriptor's own offset is not used.
  LineReader(int fd, std::int64_t offset, std::size_t blockSize = kBlockSize);

  // Passes the next line to piece(std::string_view) in one or more parts (none for an
  // empty line) and consumes its line end. False, without calling piece, at the end of
  // the file. Read failures raise qx::lang::Error.
  template <class Piece>
  bool Next(Piece&& piece);

  // Consumes the complete lines of the current block from the current position on, up to
  // the first that starts with a full stop, and returns how many. Lines that are not
  // complete in the block (the last one, or one whose CR ends the block and may have its
  // LF in the next) are left to Next, which returns 0 lines at the end of a block.
  std::int64_t SkipPlainLines();

  // 0-based byte offset of the first byte not yet consumed.
  std::int64_t Offset() const { return base_ + static_cast<std::int64_t>(pos_); }

 private:
  struct AlignedFree {
    void operator()(char* p) const;
  };
  // Reads the block after the current one; false at the end of the file.
  bool Fill();
  // Index of the first CR or LF at or after pos_, or end_ when the block has none.
  std::size_t LineEnd();

  int fd_;
  std::size_t blockSize_;
  std::size_t readSize_;  // of the next read
  // Rounded up to whole 64-byte chunks, so that the mask scan may read the last chunk of
  // a short read whole.
  std::unique_ptr<char, AlignedFree> block_;
  std::int64_t base_;        // file offset of block_[0]
  std::size_t pos_ = 0, end_ = 0;
  // Cached memchr results, so that a character absent from the block is searched for once
  // per block, not once per line. Negative: not searched since the last Fill.
  std::ptrdiff_t cr_ = -1, lf_ = -1;
};

template <class Piece>
bool LineReader::Next(Piece&& piece) {
  if (pos_ == end_ && !Fill()) return false;
  for (;;) {
    const std::size_t eol = LineEnd();
    if (eol > pos_) piece(std::string_view(block_.get() + pos_, eol - pos_));
    if (eol == end_) {
      pos_ = end_;
      if (!Fill()) return true;  // the last line ends at the end of the file
      continue;
    }
    const bool cr = block_.get()[eol] == '\r';
    pos_ = eol + 1;
    if (cr) {
      if (pos_ == end_ && !Fill()) return true;
      if (block_.get()[pos_] == '\n') ++pos_;
    }
    return true;
  }
}

}  // namespace qx::helpfile
