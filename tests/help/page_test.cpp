#include "help/page.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::help {
namespace {

TEST(PageRow, ClipsToTheViewAndPadsToTheWidth) {
  const struct {
    const char* line;
    int left, width;
    const char* row;
  } cases[] = {
      {"abcdef", 1, 4, "abcd"}, {"abcdef", 3, 4, "cdef"}, {"abcdef", 4, 5, "def  "},
      {"abcdef", 6, 3, "f  "},  {"abcdef", 7, 3, "   "},  {"abcdef", 50, 2, "  "},
      {"", 1, 3, "   "},        {"ab", 1, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageRow(c.line, c.left, c.width, lang::Encoding::CodePage437), c.row)
        << '"' << c.line << "\" from " << c.left << " width " << c.width;
  }
}

TEST(HighlightLink, WholeNameInViewTailFromTheLeftNothingBeyond) {
  const struct {
    const char* what;
    int linkColumn, left, width;
    std::optional<LinkHighlight> want;
  } cases[] = {
      {"in view", 10, 1, 78, LinkHighlight{9, "Printing"}},
      {"first column of the view", 5, 5, 78, LinkHighlight{0, "Printing"}},
      {"passes the right edge: drawn whole, clipped by the box", 75, 1, 78,
       LinkHighlight{74, "Printing"}},
      {"starts at the column after the view", 79, 1, 78, LinkHighlight{78, "Printing"}},
      {"beyond the view", 80, 1, 78, std::nullopt},
      {"starts 3 columns left of the view", 7, 10, 78, LinkHighlight{0, "nting"}},
      {"only its last character in view", 3, 10, 78, LinkHighlight{0, "g"}},
      {"ends just left of the view", 2, 10, 78, std::nullopt},
      {"far left", 1, 40, 78, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HighlightLink(c.linkColumn, "Printing", c.left, c.width, lang::Encoding::CodePage437), c.want) << c.what;
}

}  // namespace
}  // namespace qx::help
