#include "platform/ui/text_wrap.h"

namespace qx::ui {

namespace {

void WrapParagraph(std::string_view text, size_t begin, size_t end, size_t width,
                   std::vector<LineSpan>& lines) {
  size_t pos = begin;
  while (end - pos > width) {
    size_t cut = pos + width;  // a blank here still lets [pos, cut) fit
    while (cut > pos && text[cut] != ' ') --cut;
    if (cut == pos) {
      lines.push_back({pos, width});
      pos += width;
      continue;
    }
    size_t last = cut;
    while (last > pos && text[last - 1] == ' ') --last;
    lines.push_back({pos, last - pos});
    pos = cut;
    while (pos < end && text[pos] == ' ') ++pos;
  }
  if (pos < end || pos == begin) lines.push_back({pos, end - pos});
}

}  // namespace

std::vector<LineSpan> WrapText(std::string_view text, int width) {
  std::vector<LineSpan> lines;
  if (width <= 0) return lines;
  size_t begin = 0;
  while (true) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) {
      WrapParagraph(text, begin, text.size(), static_cast<size_t>(width), lines);
      return lines;
    }
    WrapParagraph(text, begin, end, static_cast<size_t>(width), lines);
    begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (begin == text.size()) return lines;
  }
}

}  // namespace qx::ui
