/*
 * Works out where the view must go to show a match, cuts a match to the columns in view and words
 * the status text, all from the arguments alone.
 */
#include "help/match_view.h"

#include <algorithm>

#include "platform/lang/number.h"

namespace qx::help {

ViewPosition ShowMatch(const View& view, const helpfile::TopicMatch& match) {
  ViewPosition p{view.topLine, view.leftColumn};
  if (match.line < view.topLine) {
    p.topLine = match.line;
  } else if (match.line > view.topLine + view.height - 1) {
    p.topLine = match.line - view.height + 1;
  }
  // A match of width 0 counts as one column. For column 90, width 5 and a view 80 wide, last is 94
  // and the left column becomes 15.
  const int last = match.column + std::max(match.width, 1) - 1;
  if (match.column < view.leftColumn || last > view.leftColumn + view.width - 1) {
    if (last <= view.width) {
      p.leftColumn = 1;
    } else if (last - match.column + 1 > view.width) {
      p.leftColumn = match.column;
    } else {
      p.leftColumn = last - view.width + 1;
    }
  }
  return p;
}

std::optional<MatchPart> VisibleMatch(const helpfile::TopicMatch& match, int left, int width) {
  const int from = std::max(match.column, left);
  const int to = std::min(match.column + match.width - 1, left + width - 1);
  // Also the outcome for a match of width 0.
  if (from > to) return std::nullopt;
  return MatchPart{from - left, from, to - from + 1};
}

std::string MatchStatus(int index, int count, Wrapped wrapped) {
  // NumberToText puts a space before a positive number, so none follows "of".
  std::string s = lang::NumberToText(index) + " of" + lang::NumberToText(count);
  if (wrapped == Wrapped::FromTheTop) s += ", from the top";
  if (wrapped == Wrapped::FromTheBottom) s += ", from the bottom";
  return s + " ";
}

}  // namespace qx::help
