/*
 * Checks how a topic found by a search becomes one row of text: its name, the number of matches
 * and a piece of a line that shows the match. Kept makes that line through helpfile::KeptLine, as
 * a search would, and the tests compare the finished strings. Widths are screen columns, so the
 * encoding matters both for the ellipsis and for characters that take more bytes or columns than
 * one. The tests share no state and can run in any order.
 */
#include "help/found_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "helpfile/all_topics_search.h"
#include "platform/lang/utf8.h"

namespace qx::help {
namespace {

using helpfile::FoundLine;
using lang::Encoding;

// The line as a search keeps it, the match being the first place of what.
FoundLine Kept(const std::string& line, const std::string& what, Encoding encoding = Encoding::CodePage437) {
  // The text sought must occur in the line: otherwise find gives npos and the match bounds mean
  // nothing. The second bound is one past the match's last byte.
  const std::size_t at = line.find(what);
  return helpfile::KeptLine(line, at, at + what.size(), encoding);
}

// The line part of a row always shows the match: from the line's first non-blank when
// the match fits there, else after an ellipsis, from at most 10 columns before the match.
TEST(FoundRowLine, TheMatchIsAlwaysInView) {
  // The match "per cent of two hundred" has 23 characters, so with three dots it fills 26 columns
  // exactly; with "ten " in front it has 27 and runs over.
  const std::string percent = "200 + 10 %        20, ten per cent of two hundred";
  const std::string far = std::string(300, '-') + "valve" + std::string(40, '=');
  const struct {
    const char* what;
    FoundLine line;
    int width;
    Encoding encoding;
    std::string shown;
  } cases[] = {
      {"the match in the row: the line as it is", Kept("   one valve here", "valve"), 26, Encoding::CodePage437,
       "one valve here"},
      {"the match ends in the row's last column", Kept("abcdefghijklmnopqrstu valve", "valve"), 27,
       Encoding::CodePage437, "abcdefghijklmnopqrstu valve"},
      {"the row would end before the match", Kept(percent, "hundred"), 26, Encoding::CodePage437,
       "...nt of two hundred"},
      {"a match that only just fits after the ellipsis", Kept(percent, "per cent of two hundred"), 26,
       Encoding::CodePage437, "...per cent of two hundred"},
      {"a match wider than the row starts after the ellipsis", Kept(percent, "ten per cent of two hundred"), 26,
       Encoding::CodePage437, "...ten per cent of two hundred"},
      {"a stretch of a long line", Kept(far, "valve"), 26, Encoding::CodePage437,
       "..." + std::string(10, '-') + "valve" + std::string(40, '=')},
      {"UTF-8: a one-column ellipsis, columns by characters",
       Kept("\xE4\xB8\xAD\xE6\x96\x87 " + std::string(30, 'x') + " \xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9",
            Encoding::Utf8),
       20, Encoding::Utf8, "\u2026xxxxxxxxx \xC3\xA9t\xC3\xA9"},
      {"UTF-8: wide characters before the match", Kept(std::string(30, 'x') + "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"
                                                       "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD" "end", "end", Encoding::Utf8),
       20, Encoding::Utf8, "\u2026\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD" "end"},
  };
  // The width decides where the text starts, not where it ends: the long line gives 3 + 10 + 5 +
  // 40 = 58 characters for a width of 26. In the last case the 10 columns before the match are
  // five characters of two columns each.
  for (const auto& c : cases) EXPECT_EQ(FoundRowLine(c.line, c.width, c.encoding), c.shown) << c.what;
}

TEST(FoundRow, NameCountAndLineInTheirColumns) {
  const helpfile::FoundTopic pump{"Pump", 3, Kept("one valve", "valve")};
  // Name in 20 columns, count right-aligned in 6, two blanks: of 54 columns, 26 are left for the
  // line, the width most cases above use.
  EXPECT_EQ(FoundRow(pump, 54, Encoding::CodePage437), "Pump                     3  one valve");
  const helpfile::FoundTopic longName{std::string(30, 'N'), 12345, Kept("x", "x")};
  // A name of 30 characters is cut to 20, so the count keeps its place.
  EXPECT_EQ(FoundRow(longName, 54, Encoding::CodePage437), std::string(20, 'N') + " 12345  x");
  // A UTF-8 name takes its columns, not its bytes: the counts stand in one column.
  const helpfile::FoundTopic greek{"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", 1,
                                   Kept("a", "a", Encoding::Utf8)};
  const std::string row = FoundRow(greek, 54, Encoding::Utf8);
  // The eight Greek letters take 16 bytes. Padding by bytes would add 4 blanks and end the name at
  // column 12; padding by columns adds 12 and ends it at 20.
  EXPECT_EQ(lang::utf8::Columns(row.substr(0, row.find("     1"))), kFoundNameColumns) << row;
}

TEST(FoundRowStart, TheNameWhenItHoldsWhatIsTyped) {
  const helpfile::FoundTopic pump{"Pump", 3, Kept("one valve", "valve")};
  // Four typed characters fit in the name column, so the padded name is enough to compare; 25 go
  // beyond its 20 columns, so the whole row is needed.
  EXPECT_EQ(FoundRowStart(pump, 4, 54, Encoding::CodePage437), "Pump                ");
  EXPECT_EQ(FoundRowStart(pump, 25, 54, Encoding::CodePage437), FoundRow(pump, 54, Encoding::CodePage437));
}

}  // namespace
}  // namespace qx::help
