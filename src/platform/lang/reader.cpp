#include "platform/lang/reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/lang/error.h"

namespace qx::lang {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void Reposition(int fd, std::int64_t offset) {
  if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) Raise(ErrorFromErrno(errno));
}

}  // namespace

ByteReader::ByteReader(int fd) : fd_(fd), buffer_(new char[kSize]) {}

// The descriptor's offset is buffer_offset_ + end_, except after Sync while a direct
// reader moves it; SeekTo restores it.
bool ByteReader::Available() {
  if (next_ < end_) return true;
  // The used-up block is added before next_ is cleared, so a refill leaves Offset() as it was:
  // with 32768 bytes consumed from offset 0, buffer_offset_ becomes 32768 and next_ 0.
  buffer_offset_ += static_cast<std::int64_t>(end_);
  next_ = end_ = 0;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.get(), kSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) Raise(ErrorFromErrno(errno));
  end_ = static_cast<std::size_t>(n);
  return n > 0;
}

void ByteReader::SeekTo(std::int64_t offset) {
  // Within the bytes held the descriptor need not move. With none held it may have been
  // moved by a direct reader since Sync, so it is always set again.
  if (end_ > 0 && offset >= buffer_offset_ &&
      offset <= buffer_offset_ + static_cast<std::int64_t>(end_)) {
    next_ = static_cast<std::size_t>(offset - buffer_offset_);
    return;
  }
  Reposition(fd_, offset);
  buffer_offset_ = offset;
  next_ = end_ = 0;
}

void ByteReader::Sync() {
  // Taken before the buffer is dropped. With 32768 bytes held from offset 0 and 100 consumed, the
  // descriptor goes back to 100.
  const std::int64_t offset = Offset();
  Reposition(fd_, offset);
  buffer_offset_ = offset;
  next_ = end_ = 0;
}

void ByteReader::FinishLineEnd(char c) {
  // Peek refills when CR was the last byte held, so a CR LF split between two blocks still counts
  // as one line end.
  if (c == '\r' && Peek() == '\n') ++next_;
}

void ByteReader::ReadField(std::string* into, std::size_t keep, bool& cut) {
  while (Available()) {
    const char* begin = buffer_.get() + next_;
    const char* end = buffer_.get() + end_;
    const char* stop = std::find_if(begin, end, [](char c) { return c == ',' || IsLineEnd(c); });
    if (into) {
      const auto length = static_cast<std::size_t>(stop - begin);
      // The inner min keeps the subtraction from wrapping below zero. With keep 5 and 3 bytes
      // held, a run of 4 adds 2 and sets cut.
      const std::size_t room = keep - std::min(keep, into->size());
      into->append(begin, std::min(length, room));
      cut = cut || length > room;
    }
    next_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      ++next_;
      if (*stop != ',') FinishLineEnd(*stop);
      return;
    }
  }
}

std::string ByteReader::ReadItem(std::size_t keep, bool& cut) {
  cut = false;
  while (Peek() == ' ') ++next_;
  std::string item;
  if (Peek() != '"') {
    ReadField(&item, keep, cut);
    return item;
  }
  ++next_;
  while (Available()) {
    const char c = buffer_[next_++];
    if (c == '"') {
      // Without a target nothing is stored and cut keeps its value, so text dropped after the
      // closing quote does not count as cut.
      ReadField(nullptr, keep, cut);
      break;
    }
    if (item.size() < keep) item += c;
    else cut = true;
  }
  return item;
}

}  // namespace qx::lang
