#include "help/links.h"

#include <algorithm>

namespace qx::help {
namespace {

int LastLine(Lines& lines) { return static_cast<int>(lines.Count()); }

// Places fit an int: the help window shows no topic with longer lines.
int FindFrom(Lines& lines, int line, char c, std::int64_t from) {
  return static_cast<int>(lines.Find(line, c, from));
}

int FindBack(Lines& lines, int line, char c, std::int64_t from) {
  return static_cast<int>(lines.FindBack(line, c, from));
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
    if (const int p = FindFrom(lines, line, kLinkStart, from))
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
  std::int64_t from = linkLine == 0 ? lines.Length(n) : linkColumn - 2;
  for (;;) {
    if (const int p = FindBack(lines, line, kLinkStart, from))
      return LinkMark{line, p};
    if (--line < 1) {
      if (wrapped) return std::nullopt;
      wrapped = true;
      line = n;
    }
    from = lines.Length(line);
  }
}

std::optional<LinkSelection> SelectLink(Lines& lines, LinkMark mark, const View& view) {
  const int name = mark.column + 1;
  const int end = FindFrom(lines, mark.line, kLinkEnd, name + 1);
  if (end == 0) return std::nullopt;

  LinkSelection s;
  s.topic = lines.Part(mark.line, name, end - name);
  s.topLine = view.topLine;
  if (mark.line < view.topLine) {
    s.topLine = mark.line;
  } else if (mark.line > view.topLine + view.height - 1) {
    s.topLine = mark.line - view.height + 1;
  }
  s.leftColumn = view.leftColumn;
  // Where the name is shown and how wide it is.
  const bool utf8 = view.encoding == lang::Encoding::Utf8;
  const std::int64_t shown = lines.ColumnOf(mark.line, name);
  const std::int64_t columns = utf8 ? lang::utf8::Columns(s.topic) : static_cast<std::int64_t>(s.topic.size());
  if (shown < view.leftColumn || shown >= std::int64_t{view.leftColumn} + view.windowWidth) {
    // Puts the end mark in the last column of the text area; a link that fits whole
    // shows from column 1, never from column 0, which lies outside the scroll range.
    const std::int64_t past = shown + columns + 1;
    s.leftColumn = static_cast<int>(std::max<std::int64_t>(past - view.width, 1));
  }
  s.linkLine = mark.line;
  s.linkColumn = name;
  return s;
}

bool NamesLinkAt(Lines& lines, int line, int column, std::string_view name) {
  if (column < 1) return false;
  const std::string part = lines.Part(line, column, static_cast<std::int64_t>(name.size()) + 1);
  return part.size() == name.size() + 1 && part.compare(0, name.size(), name) == 0 && part.back() == kLinkEnd;
}

std::optional<std::string> LinkAt(Lines& lines, int line, int column) {
  const int end = FindFrom(lines, line, kLinkEnd, column);
  if (end == 0) return std::nullopt;
  // From the column leftwards, a start mark opens the link clicked; an end mark before
  // it, other than one in the column itself, closes an earlier link.
  const int start = FindBack(lines, line, kLinkStart, column);
  if (start == 0 || FindBack(lines, line, kLinkEnd, column - 1) > start) return std::nullopt;
  return lines.Part(line, start + 1, end - start - 1);
}

}  // namespace qx::help
