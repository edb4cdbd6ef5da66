#include "help/page.h"

namespace qx::help {

std::string PageRow(std::string_view line, int left, int width) {
  std::string row(static_cast<std::size_t>(width), ' ');
  const auto from = static_cast<std::size_t>(left) - 1;
  if (from < line.size()) {
    const auto visible = line.substr(from, row.size());
    row.replace(0, visible.size(), visible);
  }
  return row;
}

std::optional<LinkHighlight> HighlightLink(int linkColumn, std::string_view linkTopic, int left,
                                           int width) {
  LinkHighlight h;
  if (left <= linkColumn && linkColumn <= left + width) {
    h = {linkColumn - left, std::string(linkTopic)};
  } else if (linkColumn < left &&
             linkColumn + static_cast<long long>(linkTopic.size()) >= left) {
    h = {0, std::string(linkTopic.substr(static_cast<std::size_t>(left - linkColumn)))};
  }
  if (h.text.empty()) return std::nullopt;
  return h;
}

}  // namespace qx::help
