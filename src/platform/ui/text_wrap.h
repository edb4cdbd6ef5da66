#pragma once
// Breaking a text into lines of a given width, for labels and message boxes.
#include <string_view>
#include <vector>

#include "platform/lang/utf8.h"

namespace qx::ui {

struct LineSpan {
  size_t start = 0, length = 0;  // bytes of the text
  int columns = 0;               // as shown
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// CR LF, CR and a lone LF end a line. A line wider than width breaks at the last blank
// that lets the first part fit (the blanks at the break are dropped), or, in a word
// wider than width, after as many characters as fit. A line that fits stays as it is,
// blanks and all. Code page text counts a column a byte; UTF-8 text counts the columns
// its characters take and never breaks inside a character or before a combining mark.
std::vector<LineSpan> WrapText(std::string_view text, int width, lang::Encoding encoding);

}  // namespace qx::ui
