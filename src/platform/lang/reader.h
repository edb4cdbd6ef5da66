#pragma once
// A buffered reader over a file descriptor: item input reads many small pieces, so they
// must not cost a system call each, yet the position of the next byte has to stay exact
// for callers that go on reading the descriptor themselves.
#include <cstdint>
#include <memory>
#include <string>

namespace qx::lang {

class ByteReader {
 public:
  explicit ByteReader(int fd);

  // Offset of the next byte to be read, from 0.
  std::int64_t Offset() const { return buffer_offset_ + static_cast<std::int64_t>(next_); }
  void SeekTo(std::int64_t offset);
  // Puts the descriptor's own offset at Offset() and forgets the buffer, for callers that
  // read the descriptor directly (and SeekTo afterwards).
  void Sync();

  // Leading blanks skipped; a quoted item runs to the closing quote and what follows it up
  // to the next comma or line end is dropped; else the item ends at a comma or line end.
  // The end of the file ends any item. At most keep bytes of it are kept, the rest is
  // read and dropped; cut says whether any was.
  std::string ReadItem(std::size_t keep, bool& cut);

 private:
  // True when a byte is buffered, refilling when needed.
  bool Available();
  int Peek() { return Available() ? static_cast<unsigned char>(buffer_[next_]) : -1; }
  // Consumes a line end whose first byte is c (already consumed): LF after CR goes too.
  void FinishLineEnd(char c);
  // Reads up to and including the next comma or line end, keeping the bytes before it
  // in `into` up to keep bytes, when given; sets cut when more came.
  void ReadField(std::string* into, std::size_t keep, bool& cut);

  static constexpr std::size_t kSize = 32 * 1024;
  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::int64_t buffer_offset_ = 0;  // file offset of buffer_[0]
  std::size_t next_ = 0;            // next byte in the buffer
  std::size_t end_ = 0;             // bytes held
};

}  // namespace qx::lang
