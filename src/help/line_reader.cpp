/*
 * Reads a file forward in blocks with pread and finds line ends in the block held. Fill loads the
 * next block; LineEnd searches from pos_ on and yields end_ when no CR or LF is left.
 */
#include "help/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/lang/error.h"

namespace qx::help {
namespace {

constexpr std::align_val_t kAlignment{64};

}  // namespace

// The alignment must equal the one the constructor allocated with.
void LineReader::AlignedFree::operator()(char* p) const { ::operator delete[](p, kAlignment); }

LineReader::LineReader(int fd, std::int64_t offset, std::size_t blockSize)
    : fd_(fd),
      blockSize_(blockSize),
      block_(static_cast<char*>(::operator new[](blockSize, kAlignment))),
      base_(offset) {
  posix_fadvise(fd_, offset, 0, POSIX_FADV_SEQUENTIAL);
}

// Drops the old block whole, bytes after pos_ included; false means end of file.
bool LineReader::Fill() {
  base_ += static_cast<std::int64_t>(end_);
  pos_ = end_ = 0;
  cr_ = lf_ = -1;
  for (;;) {
    const ssize_t got = pread(fd_, block_.get(), blockSize_, base_);
    if (got >= 0) {
      end_ = static_cast<std::size_t>(got);
      return got > 0;
    }
    if (errno != EINTR) lang::Raise(lang::ErrorCode::DeviceIOError);
  }
}

std::size_t LineReader::LineEnd() {
  const auto pos = static_cast<std::ptrdiff_t>(pos_);
  const auto find = [&](int c) {
    const void* hit = std::memchr(block_.get() + pos_, c, end_ - pos_);
    return hit ? static_cast<const char*>(hit) - block_.get()
               : static_cast<std::ptrdiff_t>(end_);
  };
  // A mark at or after pos_ still holds and is kept, so a block without CR is scanned for it once:
  // cr_ stays at end_.
  if (cr_ < pos) cr_ = find('\r');
  if (lf_ < pos) lf_ = find('\n');
  return static_cast<std::size_t>(std::min(cr_, lf_));
}

}  // namespace qx::help
