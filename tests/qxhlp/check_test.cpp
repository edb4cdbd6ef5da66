// The check of a help file: each fault where it lies, and the same answer however the
// file is cut into pieces for the parallel scan.
#include "qxhlp/check.h"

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

// A piece that starts with a name line is scanned again, its links added to those of
// every piece before it, and that array grows (its room is a power of two of links, full
// here) and may move: the links of the pieces before are still found where they are.
TEST(CheckTest, PiecesScannedAgainLeaveTheLinksBeforeThemWhole) {
  const CurrentTempDir dir;
  constexpr int kLinkLines = 16384, kLinksPerLine = 16;  // 2^18 links a piece, no line too wide
  std::string links;
  for (int i = 0; i < kLinksPerLine; ++i) links += "\x11" "B\x10";
  std::string lines;
  for (int i = 0; i < kLinkLines; ++i) lines += links + "\r\n";
  // The first piece ends with the header of B, the second starts with its name line.
  const std::string first = ".TOPIC:\r\nContents\r\n" + lines + ".TOPIC:\r\n";
  const std::string file = first + "B\r\n" + lines;
  const CheckResult whole = CheckBytes(dir, file);
  const CheckResult cut = CheckBytes(dir, file, static_cast<std::int64_t>(first.size()), 1);
  EXPECT_EQ(Report(cut), Report(whole));
  EXPECT_EQ(Report(whole), "");
  EXPECT_EQ(cut.links, 2 * kLinkLines * kLinksPerLine);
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

// Text before the first header is one warning, however many pieces it fills.
TEST(CheckTest, TextBeforeTheFirstHeaderOnce) {
  const CurrentTempDir dir;
  std::string file;
  for (int i = 0; i < 40; ++i) file += "preamble line " + std::to_string(i) + "\r\n";
  file += ".TOPIC:\r\nContents\r\nx\r\n";
  for (const std::int64_t piece : {16, 64, 1000})
    EXPECT_EQ(Report(CheckBytes(dir, file, piece, 2)), "1 warning: text before the first header is never shown\n")
        << piece;
}

// A UTF-8 file read as the viewer reads it: past its byte order mark, names compared by
// Unicode simple case folding, lines measured in columns (a wide character takes two, a
// combining mark none, bytes that are no character one each, as U+FFFD). Pieces may cut
// it anywhere, inside a character too.
TEST(CheckTest, Utf8FilesAsTheViewerReadsThem) {
  const CurrentTempDir dir;
  const std::string bom = "\xEF\xBB\xBF", head = bom + ".TOPIC:\r\nContents\r\n";
  const auto times = [](int n, std::string_view s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const std::string wide = "3 warning: line is 76 columns wide, the text area 75: it needs sideways scrolling\n";
  const struct {
    const char* what;
    std::string bytes, report;
  } cases[] = {
      {"the mark, then the first header", bom + ".TOPIC:\r\nContents\r\nx\r\n", ""},
      {"the mark, then a preamble", bom + "pre\r\n.TOPIC:\r\nContents\r\nx\r\n",
       "1 warning: text before the first header is never shown\n"},
      {"the mark alone", bom, "1 error: no topic: the file holds no header line '.TOPIC:'\n"},
      // CAFÉ, ΣΑΣ and the Kelvin sign: Café, σας (final sigma) and k.
      {"links found by Unicode case",
       head + "\x11" "CAF\xC3\x89\x10 \x11\xCE\xA3\xCE\x91\xCE\xA3\x10 \x11\xE2\x84\xAA" "EY\x10\r\n"
              ".TOPIC:\r\nCaf\xC3\xA9\r\nx\r\n.TOPIC:\r\n\xCF\x83\xCE\xB1\xCF\x82\r\nx\r\n.TOPIC:\r\nkey\r\nx\r\n",
       ""},
      {"Contents in any letter case", bom + ".TOPIC:\r\ncONTENTS\r\nx\r\n", ""},
      {"simple folding only: sharp s is no ss", head + "\x11STRASSE\x10\r\n.TOPIC:\r\nStra\xC3\x9F" "e\r\nx\r\n",
       "3 error: link to 'STRASSE', a topic that does not exist\n"
       "4 warning: topic 'Stra\xC3\x9F" "e' is not reached by any link from Contents\n"},
      {"a name defined again in other letters' case",
       head + "\x11\xC3\xA9t\xC3\xA9\x10\r\n.TOPIC:\r\n\xC3\xA9t\xC3\xA9\r\nx\r\n.TOPIC:\r\n\xC3\x89T\xC3\x89\r\ny\r\n",
       "7 error: topic '\xC3\x89T\xC3\x89' is defined again: the one at line 4 is always shown instead\n"},
      {"38 wide characters", head + times(38, "\xE4\xB8\xAD") + "\r\n", wide},
      {"37 wide characters and a letter fit", head + times(37, "\xE4\xB8\xAD") + "a\r\n", ""},
      {"combining marks take no column", head + times(75, "e\xCC\x81") + "\r\n", ""},
      {"a tab stops by columns", head + "\xE4\xB8\xAD\t" + std::string(73, 'x') + "\r\n", wide},
      {"bytes that are no character", head + std::string(76, '\xFF') + "\r\n", wide},
      {"an open link mark's column", head + "\xE4\xB8\xAD\xE6\x96\x87 \x11open\r\n",
       "3 error: link mark without its end mark (column 6)\n"},
      {"control bytes are glyphs", head + "\xE4\xB8\xAD \x07\r\n",
       "3 warning: control byte 0x07 is shown as a glyph\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::int64_t piece : {1, 2, 3, 5, 7, 64, 4096}) {
      for (const unsigned threads : {1u, 3u}) {
        const CheckResult r = CheckBytes(dir, c.bytes, piece, threads);
        EXPECT_EQ(Report(r), c.report) << piece << " bytes, " << threads << " threads";
        EXPECT_EQ(r.encoding, lang::Encoding::Utf8);
      }
    }
  }
}

TEST(CheckTest, BundledHelpFilesHaveNoErrors) {
  const struct {
    const char* file;
    lang::Encoding encoding;
    std::size_t diagnostics;  // what each shows on purpose
  } cases[] = {
      // A preamble, and one table wider than the window.
      {QX_EXAMPLES "/QX.HLP", lang::Encoding::CodePage437, 2},
      // A line of 80 columns (120 bytes).
      {QX_EXAMPLES "/UNICODE.HLP", lang::Encoding::Utf8, 1},
  };
  for (const auto& c : cases) {
    const int fd = ::open(c.file, O_RDONLY);
    ASSERT_GE(fd, 0) << c.file;
    const CheckResult r = CheckHelpFile(fd);
    ::close(fd);
    EXPECT_EQ(r.errors(), 0) << c.file << "\n" << Report(r);
    EXPECT_EQ(r.diagnostics.size(), c.diagnostics) << c.file << "\n" << Report(r);
    EXPECT_EQ(r.encoding, c.encoding) << c.file;
  }
  const int fd = ::open(QX_EXAMPLES "/UNICODE.HLP", O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(Report(CheckHelpFile(fd)),
            "24 warning: line is 80 columns wide, the text area 75: it needs sideways scrolling\n");
  ::close(fd);
}

}  // namespace
}  // namespace qx::qxhlp
