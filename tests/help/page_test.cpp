#include "help/page.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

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

// UTF-8 lines are shown in columns: the page, the selected link and a search match (which
// counts bytes) are placed by the columns their characters take.
TEST(PageTest, Utf8LinesAreCountedInColumns) {
  using lang::Encoding;
  const std::string line = "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \x11Link\x10";  // café 中文 ◄Link►
  EXPECT_EQ(PageRow(line, 6, 3, Encoding::Utf8), "\xE4\xB8\xAD ");  // 中, and a blank for half of 文
  EXPECT_EQ(PageRow(line, 7, 3, Encoding::Utf8), " \xE6\x96\x87");  // half of 中 is a blank
  // "Link" starts at byte 15 and in column 12.
  const support::TempFile file(line + "\r\n");
  helpfile::TopicText utf8(file.fd(), 1, 0, Encoding::Utf8), cp437(file.fd(), 1);
  EXPECT_EQ(utf8.ColumnOf(1, 15), 12);
  EXPECT_EQ(cp437.ColumnOf(1, 15), 15);
  EXPECT_EQ(HighlightLink(12, "Link", 1, 75, Encoding::Utf8), (LinkHighlight{11, "Link"}));
  EXPECT_EQ(HighlightLink(5, "\xE4\xB8\xAD\xE6\x96\x87", 6, 75, Encoding::Utf8), (LinkHighlight{0, " \xE6\x96\x87"}))
      << "a wide character cut at the left edge leaves a blank";
  // A match of "文 ◄Lin" found at byte 10, 8 bytes long: column 8, 7 columns wide.
  const helpfile::TopicMatch found{.line = 1, .column = 10, .width = 8};
  EXPECT_EQ(MatchAsShown(utf8, found, Encoding::Utf8), (helpfile::TopicMatch{.line = 1, .column = 8, .width = 7}));
  EXPECT_EQ(MatchAsShown(cp437, found, Encoding::CodePage437), found);
}

}  // namespace
}  // namespace qx::help
