#include "platform/ui/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::ui {
namespace {

std::vector<std::string> Lines(std::string_view text, int width) {
  std::vector<std::string> lines;
  for (const LineSpan& s : WrapText(text, width)) lines.emplace_back(text.substr(s.start, s.length));
  return lines;
}

TEST(TextWrapTest, BreaksAtBlanksOrInsideWordsThatDoNotFit) {
  using L = std::vector<std::string>;
  struct Case {
    const char* text;
    int width;
    L expected;
  } cases[] = {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
    EXPECT_EQ(Lines(c.text, c.width), c.expected);
  }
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

}  // namespace
}  // namespace qx::ui
