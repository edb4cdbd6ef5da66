#pragma once
// A topic's text lines as the help window shows them, tabs expanded. Showing a topic
// indexes its lines in one pass (LineIndexer); a line is read from the help file when it
// is asked for, with the lines around it, so that a page costs the same anywhere in a
// topic of any length and only the index and one window of lines are held. A line longer
// than the index's largest read is never held: the parts of it that are asked for are
// read from the checkpoint before them (LongLineReader), so that a page costs the same
// on a line of any length too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helpfile/line_index.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

class OwnDescriptor;

// Each tab becomes the spaces that bring the next character to the smallest multiple of 4
// (1-based) beyond the tab's own position; in UTF-8 text positions count columns.
void ExpandTabs(std::string& line, lang::Encoding encoding = lang::Encoding::CodePage437);

class TopicText {
 public:
  // No lines.
  TopicText();
  // The topic whose text starts at the file position textStart (from 1) of the help file
  // open on fd: its lines up to the next header or the end of the file. At least its
  // first firstLines lines are indexed at once, the rest as they are asked for. Reads
  // through its own duplicate of the descriptor, so the text stays readable whatever
  // becomes of fd. Read failures raise qx::lang::Error, memory failures std::bad_alloc;
  // so do all members below that read on. A file that ends before textStart has been cut
  // short since the topic was found there: InputPastEndOfFile.
  TopicText(int fd, std::int64_t textStart, std::int64_t firstLines = 0,
            lang::Encoding encoding = lang::Encoding::CodePage437);
  TopicText(const TopicText&);
  TopicText& operator=(const TopicText&);
  TopicText(TopicText&&) noexcept;
  TopicText& operator=(TopicText&&) noexcept;
  ~TopicText();

  // These index the whole topic first.
  std::int64_t Count();
  // Columns of the widest line of the topic, tabs expanded.
  std::int64_t Widest();
  void IndexAll();
  // Indexes on until at least lines lines are known, or all there are.
  void IndexThrough(std::int64_t lines);
  // The same, but it stops inside a long line once the line's start is known: its first
  // columns can be shown, and the lines after it are not known yet.
  void IndexSome(std::int64_t lines);

  // What is known without reading on; the whole topic once Indexed(). A long line that
  // is being indexed counts.
  bool Indexed() const;
  std::int64_t CountSoFar() const;
  std::int64_t WidestSoFar() const;
  // The places of the longest line known: the most any place or column of it can be.
  std::int64_t LongestSoFar() const;

  // Line j, 1 to Count(), tabs expanded, whole; the reference holds until the next call.
  // Raises InputPastEndOfFile when the file no longer holds the line.
  const std::string& Line(std::int64_t j);

  // Line j in parts, so that a line of any length costs no more than the part asked for.
  // Places count the bytes of the line as Line() gives it, from 1; in code page 437 text
  // they are its columns. They raise what Line() raises.
  std::int64_t Length(std::int64_t j);
  // The first place at or after from that holds c, or the last at or before from; 0 when
  // none. c is an ASCII character other than a tab.
  std::int64_t Find(std::int64_t j, char c, std::int64_t from);
  std::int64_t FindBack(std::int64_t j, char c, std::int64_t from);
  // Places from to from + count - 1, as far as the line goes.
  std::string Part(std::int64_t j, std::int64_t from, std::int64_t count);
  // The column where place is shown, and the place of the character shown in column; one
  // past the line when it is shorter. A column in the second half of a wide character
  // gives that character.
  std::int64_t ColumnOf(std::int64_t j, std::int64_t place);
  std::int64_t PlaceOf(std::int64_t j, std::int64_t column);

  // What columns left to left + width - 1 of line j show: text from the character shown
  // in column left (or reaching into it from the left) on, at least up to the last
  // character shown before column left + width, and the column where that character
  // starts. The text holds until the next call. A line that is still being indexed is
  // read as far as the columns need: this one does not index on.
  struct Shown {
    std::string_view text;
    std::int64_t column = 1;
  };
  Shown Columns(std::int64_t j, std::int64_t left, std::int64_t width);

  // Lines 1 to count from now on: those held keep their text, empty ones follow them.
  void Resize(std::int64_t count);

 private:
  // The lines of the topic that can be read: all it has, or as many as Resize kept.
  std::int64_t Held() const;
  // Indexes through line j; false when the topic has no line j.
  bool Reach(std::int64_t j);
  // Line j when it is a long line (Held() must reach j); null when it is not.
  const LongLine* LongLineAt(std::int64_t j) const;
  // The short line j, from the window.
  const std::string& ShortLine(std::int64_t j);
  // Reads the lines around line j, from the start kept before it on.
  void ReadAround(std::int64_t j);
  std::int64_t WindowLines() const;
  // Keeps the window's first lines only.
  void Shorten(std::size_t lines);

  std::shared_ptr<const OwnDescriptor> file_;
  lang::Encoding encoding_ = lang::Encoding::CodePage437;
  LineIndexer indexer_;
  // After Resize: the lines kept and the count.
  bool cut_ = false;
  std::int64_t kept_ = 0, count_ = 0;
  // The window of lines read: their text end to end, and where each ends in it.
  std::int64_t first_ = 0;  // line number of the window's first line
  std::string windowText_;
  std::vector<std::size_t> windowEnds_;
  std::string line_;  // the line Line() returned last, or the part Columns() did
};

}  // namespace qx::helpfile
