// The check of a help file: each fault where it lies, and the same answer however the
// file is cut into pieces for the parallel scan.
#include "qxhlp/check.h"
#include "qxhlp/check_scan.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "support/temp_dir.h"

namespace qx::qxhlp {
namespace {

using support::CurrentTempDir;

std::string Report(const CheckResult& r) {
  std::ostringstream out;
  for (const Diagnostic& d : r.diagnostics) out << d.line << (d.error ? " error: " : " warning: ") << d.message << "\n";
  return out.str();
}

CheckResult CheckBytes(const CurrentTempDir& dir, std::string_view bytes, std::int64_t pieceSize = std::int64_t{4} << 20, unsigned threads = 1) {
  dir.Write("QX.HLP", bytes);
  const int fd = ::open("QX.HLP", O_RDONLY);
  EXPECT_GE(fd, 0);
  CheckResult r = CheckHelpFile(fd, pieceSize, threads);
  ::close(fd);
  return r;
}

// Every kind of fault, with the three kinds of line end.
constexpr std::string_view kFaulty =
    "preamble line\r\n"                                // 1
    "\r\n"                                             // 2
    ".TOPIC:\r\n"                                      // 3
    "Contents\r\n"                                     // 4
    "See \x11Keys\x10 and \x11keys\x10.\r\n"           // 5: letter case aside
    "Broken \x11Nowhere\x10 link.\r\n"                 // 6
    "Unclosed \x11mark\r\n"                            // 7
    "Bell \x07 here \x7f\r\n"                          // 8
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx\r\n"        // 9: 18 tabs, 71 columns, and x
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx\r\n"      // 10: 75 columns and x
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tyy\r\n"     // 11: of the same topic
    ".TOPIC:\n"                                        // 12
    "Keys\n"                                           // 13
    "text \x11" "Empty\x10\r"                          // 14
    ".TOPIC:   \r\n"                                   // 15: blanks after a header
    "KEYS\r\n"                                         // 16
    "x\r\n"                                            // 17
    ".TOPIC:\r\n"                                      // 18
    "Empty\r\n"                                        // 19
    ".TOPIC:\r\n"                                      // 20
    "Orphan \x11not\x10 a link: a name line\r\n"       // 21
    " .TOPIC:\r\n"                                     // 22: text
    ".topic:\r\n"                                      // 23: text
    ".TOPIC:\r\n"                                      // 24
    ".TOPIC:\r\n"                                      // 25: a name
    "links from a topic not reached: \x11Orphan \x11not\x10 a link: a name line\x10\r\n"  // 26
    "\x10 an end mark alone\r\n"                       // 27
    ".TOPIC:";                                         // 28: no name line

constexpr std::string_view kFaultyReport =
    "1 warning: text before the first header is never shown\n"
    "6 error: link to 'Nowhere', a topic that does not exist\n"
    "7 error: link mark without its end mark (column 10)\n"
    "8 warning: control byte 0x07 is shown as a glyph\n"
    "10 warning: line is 76 columns wide, the text area 75: it needs sideways scrolling (and 1 more lines of this topic)\n"
    "15 error: topic 'KEYS' is defined again: the one at line 12 is always shown instead\n"
    "18 error: topic 'Empty' has no text line and cannot be shown\n"
    "20 warning: topic 'Orphan \x11not\x10 a link: a name line' is not reached by any link from Contents\n"
    "24 warning: topic '.TOPIC:' is not reached by any link from Contents\n"
    "26 error: link to 'Orphan \x11not', a topic that does not exist\n"
    "26 error: link to 'not', a topic that does not exist\n"  // each start mark starts a link
    "28 error: header without a name line\n";

TEST(CheckTest, EachFaultAtItsLine) {
  const CurrentTempDir dir;
  const CheckResult r = CheckBytes(dir, kFaulty);
  EXPECT_EQ(Report(r), kFaultyReport);
  EXPECT_EQ(r.errors(), 7);
  EXPECT_EQ(r.topics, 7);
  EXPECT_EQ(r.links, 6);  // none in the preamble or in a name line
  EXPECT_EQ(r.lines, 28);
}

TEST(CheckTest, SameAnswerHoweverTheFileIsCut) {
  const CurrentTempDir dir;
  for (const std::int64_t piece : {1, 2, 3, 5, 7, 8, 9, 13, 31, 64, 100}) {
    for (const unsigned threads : {1u, 3u}) {
      const CheckResult r = CheckBytes(dir, kFaulty, piece, threads);
      EXPECT_EQ(Report(r), kFaultyReport) << piece << " bytes, " << threads << " threads";
      EXPECT_EQ(r.lines, 28) << piece;
    }
  }
  // Pieces that start on the LF of a CR LF, on a name line, and inside a long line.
  const std::string longLine(300, 'w');
  const std::string file = ".TOPIC:\r\nContents\r\n" + longLine + "\x11.TOPIC:\x10\r\n.TOPIC:\r\n.TOPIC:\r\n\x11" "Contents\x10\r\n";
  const std::string whole = Report(CheckBytes(dir, file));
  EXPECT_EQ(whole, "3 warning: line is 309 columns wide, the text area 75: it needs sideways scrolling\n");
  for (std::int64_t piece = 1; piece < static_cast<std::int64_t>(file.size()) + 2; ++piece)
    EXPECT_EQ(Report(CheckBytes(dir, file, piece, 2)), whole) << piece;
}

// The last bytes of a file that ends at, just before or just after a 64-byte chunk or a
// page: a fault in its last line, with or without a line end, is found there.
TEST(CheckTest, TheFileEndsWhereverItEnds) {
  const CurrentTempDir dir;
  const std::string head = ".TOPIC:\r\nContents\r\n";
  const std::pair<std::string_view, std::string_view> lastLines[] = {
      {"bell \x07", "warning: control byte 0x07 is shown as a glyph"},
      {"bell \x07\r", "warning: control byte 0x07 is shown as a glyph"},
      {"bell \x07\r\n", "warning: control byte 0x07 is shown as a glyph"},
      {"open \x11", "error: link mark without its end mark (column 6)"},
      {"to \x11nowhere\x10", "error: link to 'nowhere', a topic that does not exist"},
  };
  for (const std::size_t size : {63u, 64u, 65u, 127u, 128u, 129u, 4095u, 4096u, 4097u}) {
    for (const auto& [last, message] : lastLines) {
      // Filler lines of 40 bytes, then one that makes up the size.
      std::string file = head;
      int lines = 2;
      while (file.size() + 40 + last.size() + 4 < size) {
        file += std::string(38, 'f') + "\r\n";
        ++lines;
      }
      file += std::string(size - file.size() - last.size() - 2, 'g') + "\r\n";
      file += last;
      lines += 2;
      ASSERT_EQ(file.size(), size);
      for (const unsigned threads : {1u, 2u}) {
        EXPECT_EQ(Report(CheckBytes(dir, file, 64, threads)), std::to_string(lines) + " " + std::string(message) + "\n")
            << size << " bytes, last line " << last;
      }
    }
  }
}

TEST(CheckTest, FilesWithoutContentsOrTopics) {
  const CurrentTempDir dir;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "1 error: no topic: the file holds no header line '.TOPIC:'\n"},
      {"text only\r\n", "1 warning: text before the first header is never shown\n"
                        "1 error: no topic: the file holds no header line '.TOPIC:'\n"},
      {".TOPIC:\r\nIndex\r\ntext\r\n", "1 error: no topic 'Contents'\n"},
      {".TOPIC:\r\ncontents\r\ntext", ""},  // letter case aside; no line end at the end
      // The viewer's upper-casing, also of accented letters and of names longer than a
      // word of eight bytes.
      {".TOPIC:\r\nContents\r\n\x11" "CAF\x90 AND A LONGER NAME\x10 \x11" "caf\x82 and a longer nam\x10\r\n"
       ".TOPIC:\r\nCaf\x82 and a longer name\r\nx\r\n",
       "3 error: link to 'caf\x82 and a longer nam', a topic that does not exist\n"},
  };
  for (const auto& [bytes, report] : cases) EXPECT_EQ(Report(CheckBytes(dir, bytes)), report) << bytes;
}

// Topics reached only at the end of a chain of links, beside topics no link can lead to
// (a name defined again, a header without a name line) and one that none does.
TEST(CheckTest, ReachedAtTheEndOfAChain) {
  const CurrentTempDir dir;
  const std::string chain =
      ".TOPIC:\r\nFirst\r\nthe end\r\n"
      ".TOPIC:\r\nSecond\r\n\x11" "first\x10\r\n"
      ".TOPIC:\r\nContents\r\n\x11Third\x10\r\n"
      ".TOPIC:\r\nThird\r\n\x11Second\x10 \x11Third\x10\r\n";
  const std::pair<std::string, std::string_view> cases[] = {
      {chain, ""},
      {chain + ".TOPIC:\r\nSECOND\r\nagain\r\n.TOPIC:\r\nAlone\r\nx\r\n.TOPIC:",
       "13 error: topic 'SECOND' is defined again: the one at line 4 is always shown instead\n"
       "16 warning: topic 'Alone' is not reached by any link from Contents\n"
       "19 error: header without a name line\n"},
  };
  for (const auto& [bytes, report] : cases) EXPECT_EQ(Report(CheckBytes(dir, bytes)), report) << bytes;
}

// Line ends counted again for links that lead nowhere: a CR LF is one, also where it
// falls across the sixteen bytes compared at a time, and counting may start anywhere.
TEST(CheckTest, LineEndsCountedAgain) {
  std::string many;
  for (int i = 0; i < 700; ++i) many += "ab\r\ncd\ref\ng";  // 11 bytes, 3 line ends
  const struct {
    std::string text;
    std::uint64_t from, to;
    std::int64_t ends;
  } cases[] = {
      {"", 0, 0, 0},
      {"a\r\nb", 0, 4, 1},
      {"\r\r\n\n", 0, 4, 3},
      {"\r\n", 1, 2, 0},
      {"\n\n\r", 0, 3, 3},
      {many, 0, many.size(), 2100},
      {many, 4, many.size() - 1, 2099},
      {many, 3, 3 + 11 * 100, 300},
  };
  for (const auto& c : cases) EXPECT_EQ(LineEndsIn(c.text, c.from, c.to), c.ends) << c.from << " " << c.to;
}

TEST(CheckTest, BundledHelpFileHasNoErrors) {
  const int fd = ::open(QX_EXAMPLES "/QX.HLP", O_RDONLY);
  ASSERT_GE(fd, 0);
  const CheckResult r = CheckHelpFile(fd);
  ::close(fd);
  EXPECT_EQ(r.errors(), 0) << Report(r);
  // What it shows on purpose: a preamble, and one table wider than the window.
  EXPECT_EQ(r.diagnostics.size(), 2u) << Report(r);
}

}  // namespace
}  // namespace qx::qxhlp
