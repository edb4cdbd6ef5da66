#include "helpfile/line_blocks.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kChunk = 64;

std::size_t Rounded(std::size_t n) { return (n + kChunk - 1) / kChunk * kChunk; }

// One past the last whole line of b[0, n), given that b[0, from) ends none: past an LF,
// or past a CR that is not the last byte (a CR there may be the first half of CR LF). 0
// when there is no whole line.
std::size_t WholeLines(const char* b, std::size_t from, std::size_t n) {
  const std::size_t last = n > 0 && b[n - 1] == '\r' ? n - 1 : n;
  if (last <= from) return 0;
  const void* lf = memrchr(b + from, '\n', last - from);
  const void* cr = memrchr(b + from, '\r', last - from);
  const char* end = std::max(static_cast<const char*>(lf), static_cast<const char*>(cr));
  return end ? static_cast<std::size_t>(end - b) + 1 : 0;
}

}  // namespace

LineBlocks::LineBlocks(int fd, std::int64_t offset, std::size_t padding)
    : fd_(fd), padding_(Rounded(padding) + kChunk), offset_(offset) {
  Reserve(kBlockSize);
  posix_fadvise(fd_, offset, 0, POSIX_FADV_SEQUENTIAL);
}

LineBlocks::~LineBlocks() {
  if (mapped_) munmap(mapped_, mappedBytes_);
}

void LineBlocks::Reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  std::size_t capacity = std::max(capacity_, kBlockSize);
  while (capacity < bytes) capacity *= 2;
  // A chunk in front holds the line end before the first byte; pages are aligned, and
  // the bytes keep their places when the mapping moves.
  const std::size_t length = kChunk + capacity + padding_;
  void* p = mapped_ ? mremap(mapped_, mappedBytes_, length, MREMAP_MAYMOVE)
                    : mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  mapped_ = static_cast<char*>(p);
  mappedBytes_ = length;
  data_ = mapped_ + kChunk;
  data_[-1] = '\n';
  capacity_ = capacity;
}

LineBlocks::Read LineBlocks::Next() {
  if (size_ > 0 || filled_ == 0) {
    // What followed the last block starts the next one.
    std::memmove(data_, data_ + size_, filled_ - size_);
    filled_ -= size_;
    offset_ += static_cast<std::int64_t>(size_);
    size_ = 0;
    // It holds no line end: the block took them all, but a CR at its end.
    unended_ = filled_ > 0 ? filled_ - 1 : 0;
  }
  if (!atEnd_) {
    Reserve(filled_ + readSize_);
    ssize_t got;
    do {
      got = pread(fd_, data_ + filled_, readSize_, offset_ + static_cast<std::int64_t>(filled_));
    } while (got < 0 && errno == EINTR);
    if (got < 0) lang::Raise(lang::ErrorCode::DeviceIOError);
    filled_ += static_cast<std::size_t>(got);
    atEnd_ = got == 0;
    readSize_ = std::min(kBlockSize, readSize_ * 2);
  }
  if (atEnd_) {
    size_ = filled_;
  } else {
    examined_ += static_cast<std::int64_t>(filled_ - unended_);
    size_ = WholeLines(data_, unended_, filled_);
    if (size_ == 0) unended_ = filled_ - 1;
  }
  // Defined bytes after the data, for the scan that reads whole chunks and a query ahead.
  std::memset(data_ + filled_, 0, Rounded(filled_) - filled_ + padding_);
  if (size_ > 0) return Read::Block;
  return atEnd_ ? Read::End : Read::More;
}

}  // namespace qx::helpfile
