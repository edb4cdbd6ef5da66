/*
 * Works out which part of a line or of a link's name falls inside the text area, and where. No
 * state is kept; each function depends on the encoding, as a code page 437 byte fills one column
 * while UTF-8 text must be measured.
 */
#include "help/page.h"

#include <algorithm>

namespace qx::help {

std::string PageRow(std::string_view line, int left, int width, lang::Encoding encoding) {
  std::string row;
  AppendPageRow(row, line, left, width, encoding);
  return row;
}

void AppendPageRow(std::string& page, std::string_view line, int left, int width, lang::Encoding encoding) {
  if (encoding == lang::Encoding::Utf8) {
    page += lang::utf8::ColumnSlice(line, left, width);
    return;
  }
  const auto columns = static_cast<std::size_t>(width);
  const auto from = static_cast<std::size_t>(left) - 1;
  // substr throws past the end, hence the test. With left 4, width 10 and 5 characters, 2 show and
  // 8 spaces follow.
  const std::string_view visible = from < line.size() ? line.substr(from, columns) : std::string_view();
  page += visible;
  page.append(columns - visible.size(), ' ');
}

helpfile::TopicMatch MatchAsShown(helpfile::TopicText& lines, helpfile::TopicMatch match, lang::Encoding encoding) {
  if (encoding != lang::Encoding::Utf8 || match.column < 1) return match;
  // Measured first, while match.column still holds the byte place that Part needs.
  match.width = lang::utf8::Columns(lines.Part(match.line, match.column, std::max(match.width, 0)));
  match.column = static_cast<std::int32_t>(lines.ColumnOf(match.line, match.column));
  return match;
}

std::optional<LinkHighlight> HighlightLink(int linkColumn, std::string_view linkTopic, int left,
                                           int width, lang::Encoding encoding) {
  const bool utf8 = encoding == lang::Encoding::Utf8;
  const long long columns = utf8 ? lang::utf8::Columns(linkTopic) : static_cast<long long>(linkTopic.size());
  LinkHighlight h;
  if (left <= linkColumn && linkColumn <= left + width) {
    h = {linkColumn - left, std::string(linkTopic)};
  } else if (linkColumn < left && linkColumn + columns >= left) {
    // "index" at column 3 seen from column 5 hides 2 columns and leaves "dex"; from column 8
    // nothing is left, so there is no highlight.
    const int hidden = left - linkColumn;
    h = {0, utf8 ? lang::utf8::ColumnSlice(linkTopic, hidden + 1, static_cast<int>(columns) - hidden)
                 : std::string(linkTopic.substr(static_cast<std::size_t>(hidden)))};
  }
  if (h.text.empty()) return std::nullopt;
  return h;
}

}  // namespace qx::help
