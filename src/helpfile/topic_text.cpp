/*
 * Serves the lines of one topic from an index of line starts and a window of lines read around the
 * last one asked for. Most members first call Reach, which indexes as far as line j, and then
 * LongLineAt: a long line is read in parts from the file, any other comes from the window through
 * ShortLine, which calls ReadAround when the window does not hold it. line_ is the one buffer for
 * the text handed out, so even a call such as Length or Find can overwrite what Line or Columns
 * returned. Resize ends the indexing and fixes which lines can still be read.
 */
#include "helpfile/topic_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "helpfile/line_reader.h"
#include "helpfile/long_line_reader.h"
#include "helpfile/own_descriptor.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

// Lines read past the one asked for, from the start kept at or before it on: scrolling
// reads again every few dozen lines, and a page of a tall screen fits.
constexpr std::int64_t kAhead = 2 * LineIndex::kStride;
// A window of ordinary lines is read in one or two reads.
constexpr std::size_t kWindowBlockSize = 16 * 1024, kLeastBlockSize = 1024;
// Past the line asked for, the window takes no more lines once it holds this much text:
// lines just short of a long line are large too.
constexpr std::size_t kWindowText = std::size_t{1} << 20;

// Stands for a line that is not held; being static, it can be returned by reference without
// touching line_.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

void ExpandTabs(std::string& line, lang::Encoding encoding) {
  if (line.find('\t') == std::string::npos) return;
  std::string out;
  out.reserve(line.size() + 8);
  std::size_t columns = 0;  // of out, as shown
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      // The tab itself stands in column columns + 1. At the start of a line that gives 4 - 1 = 3
      // spaces and the next character lands in column 4; a tab in column 4 gives 4 - 0 = 4 spaces,
      // and the next character lands in column 8.
      const std::size_t spaces = 4 - (columns + 1) % 4;
      out.append(spaces, ' ');
      columns += spaces;
    } else if (encoding == lang::Encoding::Utf8 && static_cast<unsigned char>(c) >= 0x80) {
      // A character is copied with all its bytes but counts by its width, otherwise a tab after it
      // would reach the wrong stop. Next moves next past the character, and i goes to its last
      // byte because the loop adds one.
      std::size_t next = i;
      columns += static_cast<std::size_t>(lang::utf8::Width(lang::utf8::Next(line, next)));
      out.append(line, i, next - i);
      i = next - 1;
    } else {
      out.push_back(c);
      ++columns;
    }
  }
  line = std::move(out);
}

TopicText::TopicText() = default;

// file_ is declared before indexer_ and so is made first, which the indexer needs for its
// descriptor. Positions count from 1 and file offsets from 0, hence textStart - 1.
TopicText::TopicText(int fd, std::int64_t textStart, std::int64_t firstLines, lang::Encoding encoding)
    : file_(std::make_shared<const OwnDescriptor>(fd)),
      encoding_(encoding),
      indexer_(file_->fd(), textStart - 1, encoding) {
  // A topic found beyond where the file now ends: the file has been cut short since.
  struct stat file;
  if (fstat(file_->fd(), &file) != 0) lang::Raise(lang::ErrorCode::DeviceIOError);
  // Only a regular file has a size to compare with. A topic whose text would start exactly at the
  // end of the file passes: it has no lines.
  if (S_ISREG(file.st_mode) && textStart - 1 > file.st_size) lang::Raise(lang::ErrorCode::InputPastEndOfFile);
  indexer_.IndexSome(firstLines);
}

// Copies share the descriptor through file_, so it stays open until the last of them is gone.
TopicText::TopicText(const TopicText&) = default;
TopicText& TopicText::operator=(const TopicText&) = default;
TopicText::TopicText(TopicText&&) noexcept = default;
TopicText& TopicText::operator=(TopicText&&) noexcept = default;
TopicText::~TopicText() = default;

std::int64_t TopicText::Count() {
  if (cut_) return count_;
  indexer_.IndexAll();
  return indexer_.Index().count;
}

std::int64_t TopicText::Widest() {
  indexer_.IndexAll();
  return indexer_.Index().widest;
}

void TopicText::IndexAll() { indexer_.IndexAll(); }

void TopicText::IndexThrough(std::int64_t lines) {
  if (!cut_) indexer_.IndexThrough(lines);
}

void TopicText::IndexSome(std::int64_t lines) {
  if (!cut_) indexer_.IndexSome(lines);
}

bool TopicText::Indexed() const { return cut_ || indexer_.Done(); }

// After Resize the count can exceed the lines held; Held gives the number that have text.
std::int64_t TopicText::CountSoFar() const { return cut_ ? count_ : indexer_.Known(); }

std::int64_t TopicText::WidestSoFar() const {
  const LongLine* pending = indexer_.Pending();
  // The long line being indexed is not among the index's lines yet, so its columns so far are
  // compared separately.
  return std::max(indexer_.Index().widest, pending ? pending->columns : 0);
}

std::int64_t TopicText::LongestSoFar() const {
  // Short lines take fewer places than any long line: only the long ones can take more
  // places than columns by much.
  std::int64_t longest = WidestSoFar();
  for (const LongLine& line : indexer_.Index().longLines) longest = std::max(longest, line.places);
  if (const LongLine* pending = indexer_.Pending()) longest = std::max(longest, pending->places);
  return longest;
}

std::int64_t TopicText::Held() const { return cut_ ? kept_ : indexer_.Known(); }

bool TopicText::Reach(std::int64_t j) {
  if (!cut_) indexer_.IndexThrough(j);
  // After Resize this fails for the empty lines added: with 10 lines resized to 15, Line(12) gives
  // the empty string and Length(12) gives 0.
  return j <= Held();
}

const LongLine* TopicText::LongLineAt(std::int64_t j) const {
  const std::vector<LongLine>& lines = indexer_.Index().longLines;
  // The long lines are in ascending order of line number, which the search relies on. The pointer
  // returned leads into the index, so it is fetched after Reach and used before any more indexing.
  const auto at = std::lower_bound(lines.begin(), lines.end(), j,
                                   [](const LongLine& line, std::int64_t n) { return line.line < n; });
  if (at != lines.end() && at->line == j) return &*at;
  const LongLine* pending = indexer_.Pending();
  return pending && pending->line == j ? pending : nullptr;
}

const std::string& TopicText::Line(std::int64_t j) {
  if (!Reach(j)) return Empty();
  if (const LongLine* line = LongLineAt(j)) {
    line_ = LongLineReader(file_->fd(), *line, encoding_).Whole();
    return line_;
  }
  return ShortLine(j);
}

const std::string& TopicText::ShortLine(std::int64_t j) {
  // An empty window has no lines and so always leads to a read. Afterwards line j is in the
  // window, or ReadAround has raised an error.
  if (j < first_ || j >= first_ + WindowLines()) ReadAround(j);
  const auto k = static_cast<std::size_t>(j - first_);
  // Each line begins where the one before it ends: with ends 5 and 9, the second line is bytes 5
  // to 8.
  const std::size_t begin = k == 0 ? 0 : windowEnds_[k - 1];
  line_.assign(windowText_, begin, windowEnds_[k] - begin);
  return line_;
}

std::int64_t TopicText::Length(std::int64_t j) {
  if (!Reach(j)) return 0;
  if (const LongLine* line = LongLineAt(j)) return line->places;
  return static_cast<std::int64_t>(ShortLine(j).size());
}

std::int64_t TopicText::Find(std::int64_t j, char c, std::int64_t from) {
  if (!Reach(j)) return 0;
  if (const LongLine* line = LongLineAt(j)) return LongLineReader(file_->fd(), *line, encoding_).Find(c, from);
  // Places count from 1 and string positions from 0. An ASCII character cannot match inside a
  // UTF-8 character, whose bytes are all 0x80 or above.
  const std::size_t hit = ShortLine(j).find(c, static_cast<std::size_t>(std::max<std::int64_t>(from, 1)) - 1);
  return hit == std::string::npos ? 0 : static_cast<std::int64_t>(hit) + 1;
}

std::int64_t TopicText::FindBack(std::int64_t j, char c, std::int64_t from) {
  // A from below 1 has to stop here: less one and made unsigned, it would become a huge position
  // and the whole line would be searched.
  if (from < 1 || !Reach(j)) return 0;
  if (const LongLine* line = LongLineAt(j)) return LongLineReader(file_->fd(), *line, encoding_).FindBack(c, from);
  const std::string& text = ShortLine(j);
  if (text.empty()) return 0;
  const std::size_t hit = text.rfind(c, static_cast<std::size_t>(from) - 1);
  return hit == std::string::npos ? 0 : static_cast<std::int64_t>(hit) + 1;
}

std::string TopicText::Part(std::int64_t j, std::int64_t from, std::int64_t count) {
  if (count <= 0 || !Reach(j)) return std::string();
  if (const LongLine* line = LongLineAt(j)) return LongLineReader(file_->fd(), *line, encoding_).Part(from, count);
  const std::string& text = ShortLine(j);
  // The end is worked out from from as given, not from the clamped begin, so places before the
  // line use up count: from -1 with count 4 gives places 1 and 2.
  const std::int64_t begin = std::max<std::int64_t>(from, 1) - 1, end = from - 1 + count;
  if (end <= begin || begin >= static_cast<std::int64_t>(text.size())) return std::string();
  return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::int64_t TopicText::ColumnOf(std::int64_t j, std::int64_t place) {
  if (encoding_ != lang::Encoding::Utf8 || place < 1) return place;
  if (!Reach(j)) return 1;
  if (const LongLine* line = LongLineAt(j)) return LongLineReader(file_->fd(), *line, encoding_).ColumnOf(place);
  const std::string& text = ShortLine(j);
  // The columns of the bytes before place, plus one: after a character of three bytes and two
  // columns, place 4 is column 3. A place past the end gives the column after the line.
  return lang::utf8::Columns(std::string_view(text).substr(0, static_cast<std::size_t>(place) - 1)) + 1;
}

std::int64_t TopicText::PlaceOf(std::int64_t j, std::int64_t column) {
  if (encoding_ != lang::Encoding::Utf8) return column;
  if (!Reach(j)) return 1;
  if (const LongLine* line = LongLineAt(j)) return LongLineReader(file_->fd(), *line, encoding_).PlaceOf(column);
  return static_cast<std::int64_t>(lang::utf8::ByteOfColumn(ShortLine(j), static_cast<int>(column))) + 1;
}

TopicText::Shown TopicText::Columns(std::int64_t j, std::int64_t left, std::int64_t width) {
  // Held rather than Reach, so that nothing is indexed here: a line not known yet shows as no
  // text.
  if (j > Held()) return {};
  if (const LongLine* line = LongLineAt(j)) {
    const std::int64_t column = LongLineReader(file_->fd(), *line, encoding_).Columns(left, width, line_);
    return {line_, column};
  }
  // A short line is given whole from column 1, whatever left is; the caller skips the columns
  // before it.
  return {ShortLine(j), 1};
}

void TopicText::Resize(std::int64_t count) {
  if (!cut_) indexer_.IndexThrough(count);
  kept_ = std::min(Held(), count);
  count_ = count;
  cut_ = true;
  if (first_ + WindowLines() > kept_ + 1) Shorten(static_cast<std::size_t>(std::max<std::int64_t>(0, kept_ + 1 - first_)));
}

std::int64_t TopicText::WindowLines() const { return static_cast<std::int64_t>(windowEnds_.size()); }

void TopicText::Shorten(std::size_t lines) {
  // lines must not exceed the window's present count. The ends are cut first, as the last one left
  // tells how much text stays.
  windowEnds_.resize(lines);
  windowText_.resize(lines == 0 ? 0 : windowEnds_.back());
}

void TopicText::ReadAround(std::int64_t j) {
  Shorten(0);
  const std::int64_t kept = (j - 1) / LineIndex::kStride;
  first_ = kept * LineIndex::kStride + 1;
  std::int64_t last = std::min(Held(), j + kAhead);
  // Nothing is known after the long line the index is inside of.
  if (const LongLine* pending = indexer_.Pending(); pending && pending->line <= last) last = pending->line - 1;
  // The index tells where the line after the window starts: no more than the window is
  // read, where it is known.
  const std::vector<std::int64_t>& starts = indexer_.Index().starts;
  const auto after = static_cast<std::size_t>((last + LineIndex::kStride - 1) / LineIndex::kStride);
  const std::size_t block = std::clamp(after < starts.size()
                                           ? static_cast<std::size_t>(starts[after] - starts[static_cast<std::size_t>(kept)])
                                           : kWindowBlockSize,
                                       kLeastBlockSize, kWindowBlockSize);
  const std::vector<LongLine>& longLines = indexer_.Index().longLines;
  auto nextLong = std::lower_bound(longLines.begin(), longLines.end(), first_,
                                   [](const LongLine& line, std::int64_t n) { return line.line < n; });
  try {
    // Optional so that the reader can be replaced by a new one that starts behind a long line.
    std::optional<LineReader> in(std::in_place, file_->fd(), starts[static_cast<std::size_t>(kept)], block);
    windowEnds_.reserve(static_cast<std::size_t>(last - first_ + 1));
    for (std::int64_t line = first_; line <= last; ++line) {
      const std::size_t begin = windowText_.size();
      if (nextLong != longLines.end() && nextLong->line == line) {
        // Not held here: read in parts as it is asked for. The lines after it are read on
        // from where it ends.
        windowEnds_.push_back(begin);
        // The long line has taken an empty entry in windowEnds_, so line j is still entry j -
        // first_.
        in.emplace(file_->fd(), nextLong->next, block);
        ++nextLong;
        continue;
      }
      if (!in->Next([this](std::string_view piece) { windowText_.append(piece); })) {
        // The file has shrunk since the topic was indexed: what it still holds is kept.
        if (j >= line) lang::Raise(lang::ErrorCode::InputPastEndOfFile);
        return;
      }
      if (windowText_.find('\t', begin) != std::string::npos) {
        // The line is copied out on its own because ExpandTabs counts columns from the start of
        // the string it is given.
        std::string text = windowText_.substr(begin);
        ExpandTabs(text, encoding_);
        windowText_.replace(begin, std::string::npos, text);
      }
      // Recorded after the tabs are expanded, since the ends refer to the text as shown.
      windowEnds_.push_back(windowText_.size());
      if (line > j && windowText_.size() >= kWindowText) return;
    }
  } catch (...) {
    // A line may have been added to the text without its end; with the window emptied, the next
    // request reads afresh.
    Shorten(0);
    throw;
  }
}

}  // namespace qx::helpfile
