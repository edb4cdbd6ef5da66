#include "platform/ui/text_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace qx::ui {
namespace {

std::vector<std::string> Lines(std::string_view text, int width,
                               lang::Encoding encoding = lang::Encoding::CodePage437) {
  std::vector<std::string> lines;
  for (const LineSpan& s : WrapText(text, width, encoding)) lines.emplace_back(text.substr(s.start, s.length));
  return lines;
}

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> expected;
};

void ExpectWraps(const std::vector<WrapCase>& cases, lang::Encoding encoding) {
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
    EXPECT_EQ(Lines(c.text, c.width, encoding), c.expected);
  }
}

TEST(TextWrapTest, BreaksAtBlanksOrInsideWordsThatDoNotFit) {
  ExpectWraps({
      {"short", 10, {"short"}},
      {"  fits with blanks  ", 20, {"  fits with blanks  "}},
      {"The quick brown fox", 9, {"The quick", "brown fox"}},
      {"The quick brown fox", 10, {"The quick", "brown fox"}},
      {"aaaa bbbb", 4, {"aaaa", "bbbb"}},
      {"one   two", 4, {"one", "two"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
      {"first\r\nsecond\rthird\nfourth", 20, {"first", "second", "third", "fourth"}},
      {"a\n\nb", 5, {"a", "", "b"}},
      {"ends with a break\n", 40, {"ends with a break"}},
      {"", 5, {""}},
      {"anything", 0, {}},
  }, lang::Encoding::CodePage437);
}

TEST(TextWrapTest, NoLineIsWiderThanAskedAndNoWordIsLost) {
  const std::string text =
      "Help topic 'Printing and page setup' not found in the help file QX.HLP of this directory.";
  for (int width = 1; width <= 40; ++width) {
    std::string rejoined;
    for (const std::string& line : Lines(text, width)) {
      EXPECT_LE(static_cast<int>(line.size()), width);
      rejoined += line;
    }
    std::string squeezed;
    for (char c : text) {
      if (c != ' ') squeezed += c;
    }
    std::string rejoinedSqueezed;
    for (char c : rejoined) {
      if (c != ' ') rejoinedSqueezed += c;
    }
    EXPECT_EQ(rejoinedSqueezed, squeezed) << width;
  }
}

TEST(TextWrapTest, Utf8TextBreaksByColumnsAndNeverInsideACharacter) {
  ExpectWraps({
      // Ten columns in 20 bytes: fits in ten.
      {"ééééé éééé", 10, {"ééééé éééé"}},
      {"café crème brûlée", 10, {"café crème", "brûlée"}},
      // Wide characters take two columns; a word of them breaks between characters.
      {"中文中文中", 5, {"中文", "中文", "中"}},
      {"ab 中文", 5, {"ab", "中文"}},
      // A character wider than the line still takes a line of its own.
      {"中文", 1, {"中", "文"}},
      // A combining mark stays with its base, at the end of a line too.
      {"cafe\u0301s", 4, {"cafe\u0301", "s"}},
      {"cafe\u0301 bar", 4, {"cafe\u0301", "bar"}},
      {"été\r\nà", 10, {"été", "à"}},
  }, lang::Encoding::Utf8);
  // The columns of each line are those it shows.
  const std::string text = "Help topic '中文 Élève café' not found.";
  for (int width = 1; width <= 30; ++width) {
    for (const LineSpan& s : WrapText(text, width, lang::Encoding::Utf8)) {
      const std::string_view line = std::string_view(text).substr(s.start, s.length);
      EXPECT_EQ(s.columns, lang::utf8::Columns(line)) << width;
      EXPECT_LE(s.columns, std::max(width, 2)) << width;  // wider only for a lone wide character
    }
  }
}

}  // namespace
}  // namespace qx::ui
