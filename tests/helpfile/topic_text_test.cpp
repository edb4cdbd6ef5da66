#include "helpfile/topic_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

TEST(ExpandTabs, TabStopsAreAtMultiplesOfFour) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"\tA", "   A"},
      {"a\tA", "a  A"},
      {"ab\tA", "ab A"},
      {"abc\tA", "abc    A"},
      {"ab\t\tc", "ab     c"},
      {"\t\t", "       "},
      {"abcdefg\tx", "abcdefg    x"},
      {"no tabs", "no tabs"},
      {"", ""},
      {"\x11Link\x10\tz", "\x11Link\x10 z"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    ExpandTabs(line);
    EXPECT_EQ(line, c.shown) << '"' << c.line << '"';
  }
}

TEST(ExpandTabs, CharacterAfterEachTabLandsOnTheNextStop) {
  // Whatever precedes a tab, the next character lands on the smallest multiple of 4 that
  // is greater than the tab's own position.
  for (int before = 0; before < 12; ++before) {
    std::string line = std::string(static_cast<std::size_t>(before), 'x') + "\tY";
    ExpandTabs(line);
    const int tab = before + 1;
    const int want = (tab / 4 + 1) * 4;
    EXPECT_EQ(static_cast<int>(line.find('Y')) + 1, want) << before << " characters before";
    EXPECT_EQ(line.find_first_not_of(' ', static_cast<std::size_t>(before)), line.find('Y'));
  }
}

TEST(ReadTopicLines, ReadsExactlyTheTopicsLinesFromItsStart) {
  const std::string before = ".TOPIC:\r\nA\r\n";
  TempFile file(before + "one\r\n\ttwo\r\n\r\nlongest line\r\n.TOPIC:\r\nB\r\n");
  std::vector<std::string> lines = {"old", "old"};
  const auto longest = ReadTopicLines(file.fd(), static_cast<std::int64_t>(before.size()) + 1, 4, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "one", "   two", "", "longest line"}));
  EXPECT_EQ(longest, 12);
}

TEST(ReadTopicLines, LongestIsMeasuredAfterTabExpansion) {
  TempFile file("abc\r\n\t\t\tx\r\n");
  std::vector<std::string> lines;
  EXPECT_EQ(ReadTopicLines(file.fd(), 1, 2, lines), 12);  // x in column 12
}

TEST(ReadTopicLines, MoreLinesThanTheFileHoldsIsAnError) {
  TempFile file("one\r\ntwo");
  std::vector<std::string> lines;
  try {
    ReadTopicLines(file.fd(), 1, 3, lines);
    ADD_FAILURE() << "no error";
  } catch (const lang::Error& e) {
    EXPECT_EQ(e.code(), lang::ErrorCode::InputPastEndOfFile);
  }
}

TEST(ReadTopicLines, SeventyThousandLinesBeyondTheSixteenBitRange) {
  std::string bytes;
  for (int i = 1; i <= 70000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  TempFile file(bytes);
  std::vector<std::string> lines;
  ReadTopicLines(file.fd(), 1, 70000, lines);
  ASSERT_EQ(lines.size(), 70001u);
  for (int i : {1, 32767, 32768, 65536, 70000}) EXPECT_EQ(lines[i], "line " + std::to_string(i));
}

}  // namespace
}  // namespace qx::helpfile
