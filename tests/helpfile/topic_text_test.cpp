/*
 * Checks tab expansion on single strings, then the reading of a topic's lines out of a file. A
 * TopicText is built from a descriptor and the one-based byte position where the topic's text
 * starts; lines are then asked for by one-based number, with tabs already expanded. Later tests
 * take the file away, shorten it or resize the text, to pin down what still reads back.
 */
#include "helpfile/topic_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

TEST(ExpandTabs, TabStopsAreAtMultiplesOfFour) {
  // Columns count from 1 and a tab on a stop moves on to the next one: in "abc\tA" the tab is in
  // column 4, so A lands in column 8 after four blanks. Control bytes take a column too, so the
  // tab after "\x11Link\x10" is in column 7 and leaves one blank.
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
    // The width is asked of the unexpanded line and must agree with the length that ExpandTabs
    // produces.
    EXPECT_EQ(ExpandedWidth(c.line, lang::Encoding::CodePage437), static_cast<std::int64_t>(line.size()))
        << '"' << c.line << '"';
  }
}

TEST(ExpandTabs, CharacterAfterEachTabLandsOnTheNextStop) {
  // Whatever precedes a tab, the next character lands on the smallest multiple of 4 that
  // is greater than the tab's own position.
  for (int before = 0; before < 12; ++before) {
    std::string line = std::string(static_cast<std::size_t>(before), 'x') + "\tY";
    ExpandTabs(line);
    const int tab = before + 1;
    // With 2 characters before it the tab is in column 3 and Y goes to 4; with 3 it is in column 4
    // and Y goes to 8.
    const int want = (tab / 4 + 1) * 4;
    EXPECT_EQ(static_cast<int>(line.find('Y')) + 1, want) << before << " characters before";
    // Nothing but blanks may lie between the text and Y, so the tab byte itself must be gone.
    EXPECT_EQ(line.find_first_not_of(' ', static_cast<std::size_t>(before)), line.find('Y'));
  }
}

std::vector<std::string> AllLines(TopicText& text) {
  std::vector<std::string> lines;
  for (std::int64_t j = 1; j <= text.Count(); ++j) lines.push_back(text.Line(j));
  return lines;
}

TEST(TopicText, TheTopicsLinesFromItsStartUpToTheNextHeader) {
  const std::string before = ".TOPIC:\r\nA\r\n";
  TempFile file(before + "one\r\n\ttwo\r\n\r\nlongest line\r\n.TOPIC:\r\nB\r\nnot A's\r\n");
  // The header and name take 12 bytes, so the text starts at position 13.
  TopicText text(file.fd(), static_cast<std::int64_t>(before.size()) + 1);
  EXPECT_EQ(AllLines(text), (std::vector<std::string>{"one", "   two", "", "longest line"}));
  EXPECT_EQ(text.Widest(), 12);
}

// Widths are those of the expanded lines: three tabs in columns 1, 4 and 8 put x in column 12, and
// after 70 letters two tabs in columns 71 and 72 put z in column 76.
TEST(TopicText, LineEndsHeadersAndTheWidestLine) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    std::int64_t widest;
  } cases[] = {
      {"every kind of line end, the last line without one", "a\rbb\ncc c\r\nd",
       {"a", "bb", "cc c", "d"}, 4},
      {"a CR that ends the file", "one\r", {"one"}, 3},
      {"empty lines", "\r\n\r\n\n\r", {"", "", "", ""}, 0},
      {"no text at all", "", {}, 0},
      {"a header with blanks after it ends the topic", "x\r\n.TOPIC:   \r\nB\r\n", {"x"}, 1},
      {"only an exact header does", ".TOPIC:x\r\n.topic:\r\n .TOPIC:\r\n.TOPIC\r\n.",
       {".TOPIC:x", ".topic:", " .TOPIC:", ".TOPIC", "."}, 8},
      {"a header that is the first line", ".TOPIC:\r\nB\r\n", {}, 0},
      {"widest after tab expansion", "abc\r\n\t\t\tx\r\n", {"abc", "           x"}, 12},
      {"a long line with tabs among short ones",
       "ab\r\n" + std::string(70, 'w') + "\t\tz\r\nc\r\n",
       {"ab", std::string(70, 'w') + "     z", "c"}, 76},
  };
  for (const auto& c : cases) {
    TempFile file(c.bytes);
    TopicText text(file.fd(), 1);
    EXPECT_EQ(AllLines(text), c.lines) << c.what;
    EXPECT_EQ(text.Widest(), c.widest) << c.what;
  }
}

TEST(TopicText, AnyLineOfALongTopicInAnyOrder) {
  std::string bytes;
  const int count = 200000;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + (i % 7 ? "\r\n" : "\t\r\n");
  TempFile file(bytes);
  TopicText text(file.fd(), 1);
  ASSERT_EQ(text.Count(), count);
  // The order jumps forwards and back, and 32767 and 32768 lie on either side of the signed 16-bit
  // limit.
  for (int j : {1, 32767, 32768, 65536, 199999, 200000, 2, 100000, 33, 32, 64, 65, 1}) {
    std::string want = "line " + std::to_string(j);
    // A tab at the end of a line still becomes blanks, up to the column before the next stop. Of
    // the numbers asked for, 32767 is the multiple of 7: its text has 10 characters, so 4 - 11 % 4
    // gives one blank.
    if (j % 7 == 0) want += std::string(4 - (want.size() + 1) % 4, ' ');
    EXPECT_EQ(text.Line(j), want) << j;
  }
}

TEST(TopicText, ReadsThroughItsOwnDescriptor) {
  auto file = std::make_unique<TempFile>("kept\r\nalso kept\r\n");
  TopicText text(file->fd(), 1);
  file.reset();  // closed and removed
  EXPECT_EQ(AllLines(text), (std::vector<std::string>{"kept", "also kept"}));
}

TEST(TopicText, AFileThatShrankUnderTheTopicIsAnError) {
  std::string bytes;
  for (int i = 1; i <= 1000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  TempFile file(bytes);
  TopicText text(file.fd(), 1);
  EXPECT_EQ(text.Line(1), "line 1");
  ASSERT_EQ(truncate(file.path().c_str(), 100), 0);
  try {
    text.Line(1000);
    ADD_FAILURE() << "no error";
  } catch (const lang::Error& e) {
    EXPECT_EQ(e.code(), lang::ErrorCode::InputPastEndOfFile);
  }
  // What can still be read is read.
  EXPECT_EQ(text.Line(2), "line 2");
}

TEST(TopicText, ResizeKeepsTheLinesHeldAndAddsEmptyOnes) {
  TempFile file("one\r\ntwo\r\nthree\r\n");
  TopicText text(file.fd(), 1);
  text.Resize(50);
  EXPECT_EQ(text.Count(), 50);
  EXPECT_EQ(text.Line(3), "three");
  EXPECT_EQ(text.Line(4), "");
  EXPECT_EQ(text.Line(50), "");
  text.Resize(2);
  EXPECT_EQ(AllLines(text), (std::vector<std::string>{"one", "two"}));
  // A line given up stays given up.
  text.Resize(3);
  EXPECT_EQ(AllLines(text), (std::vector<std::string>{"one", "two", ""}));
  // Without a file behind it, a text can still be given empty lines.
  TopicText none;
  none.Resize(50);
  EXPECT_EQ(none.Count(), 50);
  EXPECT_EQ(none.Line(50), "");
}

}  // namespace
}  // namespace qx::helpfile
