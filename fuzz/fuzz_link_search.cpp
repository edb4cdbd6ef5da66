// Any bytes as a topic's lines ('<' and '>' stand for the link marks too, so that links
// are common) in a text area of any size. Tab and Shift+Tab, pressed around the topic
// and back, must select the marks in the order of a plain list of all start marks,
// wrapping at the ends and staying on a mark that no end mark closes; and a selection
// made from any position of the scroll bars must give a position inside their ranges
// that shows the link's line, moving only when the line or the name's start is out of
// view.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "help/links.h"
#include "helpfile/help_file_scan.h"
#include "memory_file.h"

namespace {

using qx::help::kLinkEnd;
using qx::help::kLinkStart;
using qx::help::LinkMark;
using qx::help::Lines;
using qx::help::View;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_link_search: %s\n", what);
  std::abort();
}

struct Topic {
  std::vector<std::string> rows{1};  // the lines as read, from element 1
  Lines lines;                       // the same lines as the help window reads them
  std::vector<LinkMark> marks;       // every start mark, in reading order
  int longest = 0;

  int Last() const { return static_cast<int>(rows.size()) - 1; }
  // The end mark that closes the link whose start mark is at mark; 0 when none.
  int EndOf(LinkMark mark) const {
    const std::string& line = rows[static_cast<std::size_t>(mark.line)];
    const auto end = line.find(kLinkEnd, static_cast<std::size_t>(mark.column) + 1);
    return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
  }
};

// The topic's text as a help file holds it: a CR would end a line and a tab widen it, and
// a header line would end the topic, so those become blanks.
Topic Read(const std::string& text) {
  Topic topic;
  std::string line, file;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      if (qx::helpfile::IsHeaderLine(line)) line[0] = ' ';
      topic.rows.push_back(line);
      file += line + "\r\n";
      line.clear();
      continue;
    }
    const char c = text[i];
    line += c == '<' ? kLinkStart : c == '>' ? kLinkEnd : c == '\r' || c == '\t' ? ' ' : c;
  }
  topic.lines = Lines(qx::fuzz::MemoryFile(file).fd(), 1);
  for (int l = 1; l <= topic.Last(); ++l) {
    const std::string& s = topic.rows[static_cast<std::size_t>(l)];
    topic.longest = std::max(topic.longest, static_cast<int>(s.size()));
    for (std::size_t c = 0; c < s.size(); ++c)
      if (s[c] == kLinkStart) topic.marks.push_back({l, static_cast<int>(c) + 1});
  }
  return topic;
}

bool Before(LinkMark a, LinkMark b) { return a.line < b.line || (a.line == b.line && a.column < b.column); }

// Tab from the link whose name starts at column: the first mark after the name's first
// character, else the first of the topic. Shift+Tab: the last mark before the selected
// one's, else the last of the topic.
std::optional<LinkMark> Expected(const Topic& t, int line, int column, bool backward) {
  if (t.marks.empty()) return std::nullopt;
  if (line == 0) return backward ? t.marks.back() : t.marks.front();
  const LinkMark selected{line, column - 1};
  if (backward) {
    for (auto m = t.marks.rbegin(); m != t.marks.rend(); ++m)
      if (Before(*m, selected)) return *m;
    return t.marks.back();
  }
  for (const LinkMark& m : t.marks)
    if (Before({line, column}, m)) return m;
  return t.marks.front();
}

struct Ranges {
  int lastTop, lastLeft;
};

// The selection of mark from view, against the rules of the window.
void CheckSelection(Topic& t, LinkMark mark, const View& view, const Ranges& r) {
  const auto s = qx::help::SelectLink(t.lines, mark, view);
  const int end = t.EndOf(mark);
  if (s.has_value() != (end != 0)) Fail("selected without an end mark, or not with one");
  if (!s) return;
  const int name = mark.column + 1;
  const std::string& line = t.rows[static_cast<std::size_t>(mark.line)];
  if (s->topic != line.substr(static_cast<std::size_t>(name) - 1, static_cast<std::size_t>(end - name)))
    Fail("the target is not the text between the marks");
  if (s->linkLine != mark.line || s->linkColumn != name) Fail("the selection is elsewhere");
  if (s->topLine < 1 || s->topLine > r.lastTop) Fail("a top line outside the scroll range");
  if (s->leftColumn < 1 || s->leftColumn > r.lastLeft) Fail("a left column outside the scroll range");
  if (mark.line < s->topLine || mark.line > s->topLine + std::max(view.height, 1) - 1)
    Fail("the link's line is not in view");
  if (view.topLine <= mark.line && mark.line < view.topLine + view.height && s->topLine != view.topLine)
    Fail("scrolled to a line already in view");
  const bool nameSeen = view.leftColumn <= name && name < view.leftColumn + view.windowWidth;
  if (nameSeen && s->leftColumn != view.leftColumn) Fail("scrolled sideways to a name in view");
  // Moved sideways: the end mark in the last column, or from column 1 if it fits there.
  if (!nameSeen && s->leftColumn != std::max(end + 1 - view.width, 1)) Fail("the sideways scroll");
}

// Presses Tab (or Shift+Tab) enough times to go round the topic and back, each from the
// view the selection before it left.
void CheckWalk(Topic& t, View view, const Ranges& r, bool backward) {
  int line = 0, column = 0;
  const std::size_t presses = t.marks.size() + 2;
  for (std::size_t i = 0; i < presses; ++i) {
    const auto found = backward ? qx::help::FindPreviousLink(t.lines, line, column)
                                : qx::help::FindNextLink(t.lines, line, column);
    if (found != Expected(t, line, column, backward)) Fail("another mark found");
    if (!found) return;
    CheckSelection(t, *found, view, r);
    const auto s = qx::help::SelectLink(t.lines, *found, view);
    if (!s) continue;  // the selection stays where it was
    line = s->linkLine;
    column = s->linkColumn;
    view.topLine = s->topLine;
    view.leftColumn = s->leftColumn;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  View view;
  view.height = input.ConsumeIntegralInRange(1, 24);
  view.width = input.ConsumeIntegralInRange(1, 80);
  // The window is as wide as its text area, or a little wider.
  view.windowWidth = view.width + input.ConsumeIntegralInRange(0, 2);
  const auto pick = input.ConsumeIntegral<std::uint16_t>();
  Topic topic = Read(input.ConsumeRemainingBytesAsString());
  // As the window sets them for the topic.
  const Ranges ranges{std::max(topic.Last() - view.height + 1, 1), std::max(topic.longest - view.width + 1, 1)};

  view.topLine = 1 + pick % ranges.lastTop;
  view.leftColumn = 1 + pick % ranges.lastLeft;
  CheckWalk(topic, view, ranges, false);
  CheckWalk(topic, view, ranges, true);
  if (topic.marks.empty()) return 0;
  // One mark, chosen by the input, from every position of each scroll bar (the two
  // directions of the view are brought in independently).
  const LinkMark mark = topic.marks[pick % topic.marks.size()];
  for (view.topLine = 1; view.topLine <= ranges.lastTop; ++view.topLine)
    CheckSelection(topic, mark, view, ranges);
  view.topLine = 1 + pick % ranges.lastTop;
  for (view.leftColumn = 1; view.leftColumn <= ranges.lastLeft; ++view.leftColumn)
    CheckSelection(topic, mark, view, ranges);
  return 0;
}
