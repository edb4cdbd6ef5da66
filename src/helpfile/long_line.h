#pragma once
// A line longer than the largest read of a topic's index is never held whole: the index
// measures it while it streams through it, and keeps of it only checkpoints, the places
// and columns of the line before a character every so many bytes. Any place or column of
// the line is then found by reading on from the checkpoint before it. The checkpoints of
// one line are bounded in number: when they grow too many, every other one goes and the
// spacing doubles, so that a line of any length takes a few hundred kilobytes at most.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/lang/utf8.h"

namespace qx::helpfile {

// A character of a line, and what comes before it in the line as shown: its places (the
// bytes of its text with tabs expanded, as TopicText::Line gives it) and its columns.
struct LinePoint {
  std::int64_t byte = 0;  // file offset of the character
  std::int64_t places = 0, columns = 0;
  friend bool operator==(const LinePoint&, const LinePoint&) = default;
};

// Moves at and pos past the character of text that starts at pos: a tab to the next tab
// stop, a character of UTF-8 text beyond ASCII by its bytes and its columns, any other
// byte by one of each. What follows a character cut by the end of text must not be known
// to be a part of it (it is the end of the line, or of the file).
inline void Advance(std::string_view text, std::size_t& pos, LinePoint& at, lang::Encoding encoding) {
  const auto c = static_cast<unsigned char>(text[pos]);
  if (c == '\t') {
    const std::int64_t spaces = 4 - (at.columns + 1) % 4;
    at.places += spaces;
    at.columns += spaces;
    ++at.byte;
    ++pos;
  } else if (c >= 0x80 && encoding == lang::Encoding::Utf8) {
    const std::size_t from = pos;
    at.columns += lang::utf8::Width(lang::utf8::Next(text, pos));
    at.places += static_cast<std::int64_t>(pos - from);
    at.byte += static_cast<std::int64_t>(pos - from);
  } else {
    ++at.places;
    ++at.columns;
    ++at.byte;
    ++pos;
  }
}

struct LongLine {
  std::int64_t line = 0;  // its number in the topic
  // File offsets of its line end (or of the end of the file) and of the line after it;
  // -1 while it is measured.
  std::int64_t end = -1, next = -1;
  std::int64_t places = 0, columns = 0;  // of the whole line; so far while it is measured
  // The first at its first character, the others about spacing bytes apart.
  std::vector<LinePoint> checkpoints;
  std::int64_t spacing = 0;

  std::int64_t Start() const { return checkpoints.front().byte; }
  bool Measured() const { return end >= 0; }
};

// The pass over a long line, fed its bytes in order, read by read.
class LongLineMeasure {
 public:
  static constexpr std::int64_t kFirstSpacing = std::int64_t{16} << 10;
  static constexpr std::size_t kMostCheckpoints = 65536;

  // The line numbered line, whose first byte is at file offset start.
  LongLineMeasure(std::int64_t line, std::int64_t start, lang::Encoding encoding);

  enum class Outcome { More, Ended, Header };
  // Measures on through the n bytes of block, the line's bytes from Offset() on; block is
  // 64-byte aligned and readable to the end of its last 64 bytes, and eof tells that the
  // file ends after it. More: the next read starts at Offset() (a character that may be
  // cut, or a CR that may be the first half of CR LF, waits for it). Ended: the line is
  // complete. Header: the line is a header, which ends the topic before it.
  Outcome Take(const char* block, std::size_t n, bool eof);

  std::int64_t Offset() const { return at_.byte; }
  // Whether the line may yet turn out to be a header: it starts with ".TOPIC:" and
  // nothing but blanks have followed.
  bool MayBeHeader() const { return mayBeHeader_; }
  // What is measured so far; the whole line once Take has said Ended.
  const LongLine& Line() const { return line_; }

 private:
  // count characters of one byte, one place and one column each, from at_ on.
  void Plain(std::int64_t count);
  // at_ is a character: a checkpoint when one is due.
  void Note();
  Outcome End(const char* block, std::size_t p, std::size_t n, bool eof);

  LongLine line_;
  LinePoint at_;  // the first character not yet measured
  std::int64_t due_;  // file offset from which the next checkpoint is due
  lang::Encoding encoding_;
  bool started_ = false;  // the first bytes, which may make a header, have been seen
  bool mayBeHeader_ = false;
};

}  // namespace qx::helpfile
