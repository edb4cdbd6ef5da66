/*
 * Serves a topic's lines by number without holding the whole text. indexer_ finds where lines
 * start, as far as a request needs, and keeps one start for every kStride lines; Line copies from
 * a window of consecutive lines, tabs expanded, which ReadAround refills when the line asked for
 * lies outside it. After Resize the count is fixed by the caller, and lines beyond those kept read
 * as empty.
 */
#include "helpfile/topic_text.h"

#include <algorithm>

#include "helpfile/line_reader.h"
#include "helpfile/own_descriptor.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

// Lines read past the one asked for, from the start kept at or before it on: scrolling
// reads again every few dozen lines, and a page of a tall screen fits.
constexpr std::int64_t kAhead = 2 * LineIndex::kStride;
// A window of ordinary lines is read in one or two reads.
constexpr std::size_t kWindowBlockSize = 16 * 1024, kLeastBlockSize = 1024;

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
      // Stops lie after 3, 7, 11 columns and so on: a tab at column 0 gives 3 spaces, one after
      // "ab" gives 1, and one already on a stop gives 4.
      const std::size_t spaces = 4 - (columns + 1) % 4;
      out.append(spaces, ' ');
      columns += spaces;
    } else if (encoding == lang::Encoding::Utf8 && static_cast<unsigned char>(c) >= 0x80) {
      std::size_t next = i;
      columns += static_cast<std::size_t>(lang::utf8::Width(lang::utf8::Next(line, next)));
      out.append(line, i, next - i);
      // The loop adds one more, which lands on the byte after the character.
      i = next - 1;
    } else {
      out.push_back(c);
      ++columns;
    }
  }
  line = std::move(out);
}

TopicText::TopicText() = default;

// Copies share the one descriptor through file_. The indexer is built from it, so file_ must stay
// declared before indexer_ in the class.
TopicText::TopicText(int fd, std::int64_t textStart, std::int64_t firstLines, lang::Encoding encoding)
    : file_(std::make_shared<const OwnDescriptor>(fd)),
      encoding_(encoding),
      indexer_(file_->fd(), textStart - 1, encoding) {
  indexer_.IndexThrough(firstLines);
}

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

bool TopicText::Indexed() const { return cut_ || indexer_.Done(); }

std::int64_t TopicText::CountSoFar() const { return cut_ ? count_ : indexer_.Index().count; }

std::int64_t TopicText::WidestSoFar() const { return indexer_.Index().widest; }

std::int64_t TopicText::Held() const { return cut_ ? kept_ : indexer_.Index().count; }

// Lines count from 1. The reference is to line_, which the next call overwrites, or to a shared
// empty string past the lines held.
const std::string& TopicText::Line(std::int64_t j) {
  if (!cut_) indexer_.IndexThrough(j);
  if (j > Held()) return Empty();
  if (j < first_ || j >= first_ + WindowLines()) ReadAround(j);
  const auto k = static_cast<std::size_t>(j - first_);
  const std::size_t begin = k == 0 ? 0 : windowEnds_[k - 1];
  line_.assign(windowText_, begin, windowEnds_[k] - begin);
  return line_;
}

void TopicText::Resize(std::int64_t count) {
  if (!cut_) indexer_.IndexThrough(count);
  // Held() must be asked before cut_ is set, as it then answers kept_. A later, larger count
  // brings no text back: 100 lines resized to 40 and then 80 give 40 lines of text and 40 empty
  // ones.
  kept_ = std::min(Held(), count);
  count_ = count;
  cut_ = true;
  // Drops window lines past the last one kept: with first_ 65 and kept_ 70, six stay.
  if (first_ + WindowLines() > kept_ + 1) Shorten(static_cast<std::size_t>(std::max<std::int64_t>(0, kept_ + 1 - first_)));
}

std::int64_t TopicText::WindowLines() const { return static_cast<std::int64_t>(windowEnds_.size()); }

void TopicText::Shorten(std::size_t lines) {
  windowEnds_.resize(lines);
  windowText_.resize(lines == 0 ? 0 : windowEnds_.back());
}

void TopicText::ReadAround(std::int64_t j) {
  Shorten(0);
  const std::int64_t kept = (j - 1) / LineIndex::kStride;
  first_ = kept * LineIndex::kStride + 1;
  const std::int64_t last = std::min(Held(), j + kAhead);
  // The index tells where the line after the window starts: no more than the window is
  // read, where it is known.
  const std::vector<std::int64_t>& starts = indexer_.Index().starts;
  const auto after = static_cast<std::size_t>((last + LineIndex::kStride - 1) / LineIndex::kStride);
  const std::size_t block = after < starts.size()
                                ? static_cast<std::size_t>(starts[after] - starts[static_cast<std::size_t>(kept)])
                                : kWindowBlockSize;
  try {
    LineReader in(file_->fd(), starts[static_cast<std::size_t>(kept)], std::clamp(block, kLeastBlockSize, kWindowBlockSize));
    const auto lines = static_cast<std::size_t>(last - first_ + 1);
    windowEnds_.reserve(lines);
    for (std::size_t k = 0; k < lines; ++k) {
      const std::size_t begin = windowText_.size();
      // Line first_ + k is the one not there: the call fails if j is that line or a later one,
      // else the shorter window already holds j.
      if (!in.Next([this](std::string_view piece) { windowText_.append(piece); })) {
        // The file has shrunk since the topic was indexed: what it still holds is kept.
        if (j >= first_ + static_cast<std::int64_t>(k)) lang::Raise(lang::ErrorCode::InputPastEndOfFile);
        return;
      }
      // Searched from begin only, as the lines before it are already expanded.
      if (windowText_.find('\t', begin) != std::string::npos) {
        std::string line = windowText_.substr(begin);
        ExpandTabs(line, encoding_);
        windowText_.replace(begin, std::string::npos, line);
      }
      windowEnds_.push_back(windowText_.size());
    }
  } catch (...) {
    // A half-filled window is emptied, so that the next request reads again instead of taking
    // lines from it.
    Shorten(0);
    throw;
  }
}

}  // namespace qx::helpfile
