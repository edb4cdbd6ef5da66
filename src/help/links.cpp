#include "help/links.h"

#include <algorithm>

namespace qx::help {
namespace {

int LastLine(Lines& lines) { return static_cast<int>(lines.Count()); }

int Length(Lines& lines, int line) { return static_cast<int>(lines.Line(line).size()); }

// 1-based column of the first c at or after from; 0 when none.
int FindFrom(std::string_view s, char c, int from) {
  if (from < 1) from = 1;
  const auto hit = s.find(c, static_cast<std::size_t>(from) - 1);
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit) + 1;
}

// 1-based column of the last c at or before from; 0 when none.
int FindBack(std::string_view s, char c, int from) {
  if (from < 1 || s.empty()) return 0;
  const auto hit = s.rfind(c, static_cast<std::size_t>(from) - 1);
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit) + 1;
}

}  // namespace

std::optional<LinkMark> FindNextLink(Lines& lines, int linkLine, int linkColumn) {
  const int n = LastLine(lines);
  if (n < 1) return std::nullopt;
  // With nothing selected one pass over the topic; else the search may wrap once.
  bool wrapped = linkLine == 0;
  int line = linkLine == 0 ? 1 : linkLine;
  int from = linkLine == 0 ? 1 : linkColumn + 1;
  for (;;) {
    if (const int p = FindFrom(lines.Line(line), kLinkStart, from))
      return LinkMark{line, p};
    from = 1;
    if (++line > n) {
      if (wrapped) return std::nullopt;
      wrapped = true;
      line = 1;
    }
  }
}

std::optional<LinkMark> FindPreviousLink(Lines& lines, int linkLine, int linkColumn) {
  const int n = LastLine(lines);
  if (n < 1) return std::nullopt;
  bool wrapped = linkLine == 0;
  int line = linkLine == 0 ? n : linkLine;
  int from = linkLine == 0 ? Length(lines, n) : linkColumn - 2;
  for (;;) {
    if (const int p = FindBack(lines.Line(line), kLinkStart, from))
      return LinkMark{line, p};
    if (--line < 1) {
      if (wrapped) return std::nullopt;
      wrapped = true;
      line = n;
    }
    from = Length(lines, line);
  }
}

std::optional<LinkSelection> SelectLink(Lines& lines, LinkMark mark, const View& view) {
  const std::string_view text = lines.Line(mark.line);
  const int name = mark.column + 1;
  const int end = FindFrom(text, kLinkEnd, name + 1);
  if (end == 0) return std::nullopt;

  LinkSelection s;
  s.topic = std::string(text.substr(static_cast<std::size_t>(name) - 1,
                                    static_cast<std::size_t>(end - name)));
  s.topLine = view.topLine;
  if (mark.line < view.topLine) {
    s.topLine = mark.line;
  } else if (mark.line > view.topLine + view.height - 1) {
    s.topLine = mark.line - view.height + 1;
  }
  s.leftColumn = view.leftColumn;
  // Where the name is shown and how wide it is.
  const bool utf8 = view.encoding == lang::Encoding::Utf8;
  const int shown = utf8 ? lang::utf8::Columns(text.substr(0, static_cast<std::size_t>(name) - 1)) + 1 : name;
  const int columns = utf8 ? lang::utf8::Columns(s.topic) : static_cast<int>(s.topic.size());
  if (shown < view.leftColumn || shown >= view.leftColumn + view.windowWidth) {
    // Puts the end mark in the last column of the text area; a link that fits whole
    // shows from column 1, never from column 0, which lies outside the scroll range.
    const int past = shown + columns + 1;
    s.leftColumn = std::max(past - view.width, 1);
  }
  s.linkLine = mark.line;
  s.linkColumn = name;
  return s;
}

bool NamesLinkAt(std::string_view line, int column, std::string_view name) {
  if (column < 1) return false;
  const auto from = static_cast<std::size_t>(column) - 1;
  return from + name.size() < line.size() && line.compare(from, name.size(), name) == 0 &&
         line[from + name.size()] == kLinkEnd;
}

std::optional<std::string> LinkAt(std::string_view line, int column) {
  const int end = FindFrom(line, kLinkEnd, column);
  if (end == 0) return std::nullopt;
  for (int p = column; p >= 1; --p) {
    const char c = line[static_cast<std::size_t>(p) - 1];
    if (c == kLinkStart)
      return std::string(line.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(end - p - 1)));
    if (c == kLinkEnd && p != column) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qx::help
