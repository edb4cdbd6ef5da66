#pragma once
// Breaking a text into lines of a given width, for labels and message boxes.
#include <string_view>
#include <vector>

namespace qx::ui {

struct LineSpan {
  size_t start = 0, length = 0;  // bytes of the text
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// CR LF, CR and a lone LF end a line. A line longer than width breaks at the last blank
// that lets the first part fit (the blanks at the break are dropped), or, in a word
// longer than width, after width bytes. A line that fits stays as it is, blanks and all.
std::vector<LineSpan> WrapText(std::string_view text, int width);

}  // namespace qx::ui
