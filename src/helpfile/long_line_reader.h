#pragma once
// Parts of a long line (LongLine) read from the help file: each from the checkpoint
// before it on, so that a part costs its own length and at most the checkpoints' spacing,
// wherever it lies in a line of any length. Places and columns count from 1, as
// TopicText's do. A line still being measured is read up to its line end, wherever that
// is; a measured one up to the end it had, and a file that no longer reaches that far
// raises InputPastEndOfFile.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/long_line.h"

namespace qx::helpfile {

class LongLineReader {
 public:
  LongLineReader(int fd, const LongLine& line, lang::Encoding encoding);

  // The line with its tabs expanded.
  std::string Whole();
  // Its places from to from + count - 1, as far as it goes.
  std::string Part(std::int64_t from, std::int64_t count);
  // The first place at or after from holding c, or the last at or before from; 0 when
  // none. c is an ASCII character, not a tab; the line must be measured.
  std::int64_t Find(char c, std::int64_t from);
  std::int64_t FindBack(char c, std::int64_t from);
  // The column where place is shown, and the place of the character shown in column; one
  // past the line when it is shorter.
  std::int64_t ColumnOf(std::int64_t place);
  std::int64_t PlaceOf(std::int64_t column);
  // The text that columns left to left + width - 1 show: from the character shown in
  // column left, or reaching into it from the left, up to the last character shown
  // before column left + width, with the marks that combine with it. Gives the column of
  // its first character (one past the line when the line ends before left).
  std::int64_t Columns(std::int64_t left, std::int64_t width, std::string& text);

 private:
  // The last checkpoint whose member field is at most value.
  const LinePoint& From(std::int64_t LinePoint::*field, std::int64_t value) const;
  // Calls visit(before, after, bytes) for each character from the checkpoint from on, up
  // to the end of the line, until visit gives false.
  template <class Visit>
  void Walk(const LinePoint& from, Visit&& visit);
  // Where the character at file offset byte (at a character) stands in the line.
  LinePoint At(std::int64_t byte);
  // Raises InputPastEndOfFile when the file ends at offset before the line does.
  void EndedAt(std::int64_t offset) const;

  int fd_;
  const LongLine& line_;
  lang::Encoding encoding_;
  std::vector<char> buffer_;
};

}  // namespace qx::helpfile
