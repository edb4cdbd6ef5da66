#pragma once
// The searches read the help file in blocks of whole lines, so that a match, which never
// spans lines, always lies inside one block, and the vector scan may look at the bytes
// before and after each one. A line that does not end in a block is carried over to the
// next; the block grows only for a line longer than itself. Reads are pread(2), small at
// first and doubling, as the line reader's. Each call reads once, so that a search can
// give way to the reader between reads of a very long line, and each byte read is looked
// at once for the line ends, so that such a line costs no more than its length. The
// buffer is mapped memory that grows in place where it can, so that growing for such a
// line copies nothing.
#include <cstddef>
#include <cstdint>

namespace qx::helpfile {

class LineBlocks {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{128} << 10;
  static constexpr std::size_t kFirstRead = std::size_t{16} << 10;

  // Reads fd from the 0-based byte offset on, which starts a line. padding: how many
  // bytes after the last whole 64-byte chunk of a block may be read.
  LineBlocks(int fd, std::int64_t offset, std::size_t padding);
  ~LineBlocks();
  LineBlocks(const LineBlocks&) = delete;
  LineBlocks& operator=(const LineBlocks&) = delete;

  enum class Read {
    Block,  // the next block of lines is ready
    More,   // a line goes on past what has been read: call again
    End,    // the end of the file, with an empty block
  };
  // Reads once towards the next block of lines. Read failures raise qx::lang::Error,
  // memory failures std::bad_alloc.
  Read Next();

  // 64-byte aligned. Data()[-1] is a line end, and the bytes up to the padding after
  // the last whole chunk may be read, though past Size() they are no part of the block.
  const char* Data() const { return data_; }
  // Whole lines, ends included; at the end of the file the last line may have none.
  std::size_t Size() const { return size_; }
  // File offset of Data()[0].
  std::int64_t Offset() const { return offset_; }
  // Bytes looked at for line ends so far: the measure of the work done, which grows with
  // the bytes read however long the lines are.
  std::int64_t Examined() const { return examined_; }

 private:
  void Reserve(std::size_t bytes);

  int fd_;
  std::size_t padding_;
  std::size_t readSize_ = kFirstRead;
  std::size_t capacity_ = 0;
  char* mapped_ = nullptr;
  std::size_t mappedBytes_ = 0;
  char* data_ = nullptr;
  std::int64_t offset_;
  std::size_t size_ = 0;    // of the current block
  std::size_t filled_ = 0;  // bytes read from Data() on: the block and what follows it
  // Bytes from Data() on that hold no line end, but maybe a CR at the last of them that
  // a later LF completes.
  std::size_t unended_ = 0;
  std::int64_t examined_ = 0;
  bool atEnd_ = false;
};

}  // namespace qx::helpfile
