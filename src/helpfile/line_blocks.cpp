#include "helpfile/line_blocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kChunk = 64;
constexpr std::align_val_t kAlignment{kChunk};

std::size_t Rounded(std::size_t n) { return (n + kChunk - 1) / kChunk * kChunk; }

// One past the last whole line of b[0, n): past an LF, or past a CR that is not the last
// byte (a CR there may be the first half of CR LF). 0 when there is no whole line.
// b[0, from) is known to hold no line end: a long line is not looked through again at
// each read that makes it longer.
std::size_t WholeLines(const char* b, std::size_t n, std::size_t from) {
  if (n > 0 && b[n - 1] == '\r') --n;
  while (n > from && b[n - 1] != '\r' && b[n - 1] != '\n') --n;
  return n > from ? n : 0;
}

}  // namespace

void LineBlocks::AlignedFree::operator()(char* p) const { ::operator delete[](p, kAlignment); }

LineBlocks::LineBlocks(int fd, std::int64_t offset, std::size_t padding)
    : fd_(fd), padding_(Rounded(padding) + kChunk), offset_(offset) {
  Reserve(kBlockSize);
  posix_fadvise(fd_, offset, 0, POSIX_FADV_SEQUENTIAL);
}

void LineBlocks::Reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  std::size_t capacity = std::max(capacity_, kBlockSize);
  while (capacity < bytes) capacity *= 2;
  // A chunk in front holds the line end before the first byte.
  std::unique_ptr<char, AlignedFree> buffer(
      static_cast<char*>(::operator new[](kChunk + capacity + padding_, kAlignment)));
  char* data = buffer.get() + kChunk;
  data[-1] = '\n';
  if (filled_ > 0) std::memcpy(data, data_, filled_);
  buffer_ = std::move(buffer);
  data_ = data;
  capacity_ = capacity;
}

bool LineBlocks::Next() {
  // What followed the last block starts the next one.
  std::memmove(data_, data_ + size_, filled_ - size_);
  filled_ -= size_;
  offset_ += static_cast<std::int64_t>(size_);
  size_ = 0;
  for (;;) {
    // What has been read holds no line end, but for a CR at its end.
    const std::size_t searched = filled_ > 0 ? filled_ - 1 : 0;
    if (!atEnd_) {
      Reserve(filled_ + readSize_);
      const ssize_t got = pread(fd_, data_ + filled_, readSize_, offset_ + static_cast<std::int64_t>(filled_));
      if (got < 0) {
        if (errno == EINTR) continue;
        lang::Raise(lang::ErrorCode::DeviceIOError);
      }
      filled_ += static_cast<std::size_t>(got);
      atEnd_ = got == 0;
      readSize_ = std::min(kBlockSize, readSize_ * 2);
    }
    size_ = atEnd_ ? filled_ : WholeLines(data_, filled_, searched);
    if (size_ > 0 || atEnd_) break;
  }
  // Defined bytes after the data, for the scan that reads whole chunks and a query ahead.
  std::memset(data_ + filled_, 0, Rounded(filled_) - filled_ + padding_);
  return size_ > 0;
}

}  // namespace qx::helpfile
