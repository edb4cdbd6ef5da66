#include "platform/ui/text_wrap.h"

#include <algorithm>

namespace qx::ui {

namespace {

// Where the longest part of text[pos, end) that fits in width columns ends: end when all
// of it fits. At least one character, so that a character wider than width still moves on.
size_t FitEnd(std::string_view text, size_t pos, size_t end, size_t width, bool utf8) {
  if (!utf8) return std::min(end, pos + width);
  size_t columns = 0;
  size_t at = pos;
  while (at < end) {
    size_t next = at;
    const char32_t c = lang::utf8::Next(text.substr(0, end), next);
    const size_t w = static_cast<size_t>(lang::utf8::Width(c));
    if (w > 0 && columns + w > width && at > pos) break;
    columns += w;
    at = next;
  }
  return at;
}

int ColumnsOf(std::string_view text, bool utf8) {
  return utf8 ? lang::utf8::Columns(text) : static_cast<int>(text.size());
}

void WrapParagraph(std::string_view text, size_t begin, size_t end, size_t width, bool utf8,
                   std::vector<LineSpan>& lines) {
  const auto add = [&](size_t start, size_t length) {
    lines.push_back({start, length, ColumnsOf(text.substr(start, length), utf8)});
  };
  size_t pos = begin;
  for (size_t fit = FitEnd(text, pos, end, width, utf8); fit < end; fit = FitEnd(text, pos, end, width, utf8)) {
    // A blank is one byte in either encoding, never part of a character.
    size_t cut = fit;  // a blank here still lets [pos, cut) fit
    while (cut > pos && text[cut] != ' ') --cut;
    if (cut == pos) {
      add(pos, fit - pos);
      pos = fit;
      continue;
    }
    size_t last = cut;
    while (last > pos && text[last - 1] == ' ') --last;
    add(pos, last - pos);
    pos = cut;
    while (pos < end && text[pos] == ' ') ++pos;
  }
  if (pos < end || pos == begin) add(pos, end - pos);
}

}  // namespace

std::vector<LineSpan> WrapText(std::string_view text, int width, lang::Encoding encoding) {
  std::vector<LineSpan> lines;
  if (width <= 0) return lines;
  const bool utf8 = encoding == lang::Encoding::Utf8;
  size_t begin = 0;
  while (true) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) {
      WrapParagraph(text, begin, text.size(), static_cast<size_t>(width), utf8, lines);
      return lines;
    }
    WrapParagraph(text, begin, end, static_cast<size_t>(width), utf8, lines);
    begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (begin == text.size()) return lines;
  }
}

}  // namespace qx::ui
