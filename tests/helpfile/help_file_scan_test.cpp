#include "helpfile/help_file_scan.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "helpfile/line_reader.h"
#include "helpfile/topic_table.h"
#include "support/help_file_text.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::HelpFileBuilder;
using support::TempFile;

void ExpectTable(TopicTable& table, const HelpFileBuilder& file, const std::string& what) {
  ASSERT_EQ(table.Count(), static_cast<std::int64_t>(file.Topics().size())) << what;
  EXPECT_EQ(table[0].lineCount, file.Preamble()) << what;
  for (std::size_t i = 0; i < file.Topics().size(); ++i) {
    const auto& want = file.Topics()[i];
    const auto& got = table[static_cast<std::int64_t>(i) + 1];
    EXPECT_EQ(got.name, want.name) << what << ", topic " << i + 1;
    EXPECT_EQ(got.textStart, want.textStart) << what << ", topic " << i + 1;
    EXPECT_EQ(got.lineCount, want.lines) << what << ", topic " << i + 1;
  }
}

// The line ends of the header, the name and the text lines, in each form the scan takes.
struct Ending {
  const char* what;
  const char* header;
  const char* name;
  const char* text;
};
constexpr Ending kEndings[] = {
    {"CR LF", "\r\n", "\r\n", "\r\n"},
    {"CR only", "\r", "\r", "\r"},
    {"LF only", "\n", "\n", "\n"},
    {"mixed", "\n", "\r", "\r\n"},
    {"CR before LF-ended lines", "\r", "\n", "\r"},
};

// The table of a file read to its end; it keeps reading its own copy of the descriptor.
TopicTable Scan(const std::string& bytes) {
  TempFile file(bytes);
  TopicTable table(file.fd());
  table.Count();
  return table;
}

TEST(HelpFileScan, HeaderTestTakesOnlyTheExactTextWithTrailingBlanks) {
  const struct {
    const char* line;
    bool header;
  } cases[] = {
      {".TOPIC:", true},      {".TOPIC:   ", true},  {".TOPIC:\t", false},
      {" .TOPIC:", false},    {".topic:", false},    {".TOPIC: Name", false},
      {".TOPIC", false},      {"", false},           {".TOPIC:\xFF", false},
      {".TOPIC:.TOPIC:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHeaderLine(c.line), c.header) << '"' << c.line << '"';
}

TEST(HelpFileScan, FindsTopicsTheirTextAndThePreamble) {
  std::vector<std::pair<std::string, HelpFileBuilder>> files;
  files.emplace_back("first line a header",
                     HelpFileBuilder().Topic(".TOPIC:", "Contents").Line("Welcome.").Line(""));
  files.emplace_back("preamble skipped", HelpFileBuilder()
                                              .Line("preamble 1").Line("").Line("preamble 3")
                                              .Topic(".TOPIC:", "A").Line("a1"));
  files.emplace_back("header with trailing blanks",
                     HelpFileBuilder().Topic(".TOPIC:   ", "A").Line("a").Topic(".TOPIC:", "B").Line("b"));
  files.emplace_back("header look-alikes are text", HelpFileBuilder()
                                                        .Topic(".TOPIC:", "A")
                                                        .Line(".TOPIC:\t").Line(" .TOPIC:")
                                                        .Line(".topic:").Line(".TOPIC: B"));
  files.emplace_back("name line is never a header",
                     HelpFileBuilder().Topic(".TOPIC:", ".TOPIC:").Line("text"));
  files.emplace_back("blank lines before a header belong to the topic before",
                     HelpFileBuilder().Topic(".TOPIC:", "A").Line("a").Line("").Line("")
                         .Topic(".TOPIC:", "B").Line("b"));
  files.emplace_back("topic without text lines",
                     HelpFileBuilder().Topic(".TOPIC:", "Empty").Topic(".TOPIC:", "Full").Line("x"));
  files.emplace_back("lone LF and CR line ends", HelpFileBuilder()
                                                     .Topic(".TOPIC:", "A", "\n").Line("a", "\n")
                                                     .Topic(".TOPIC:", "B", "\r").Line("b", "\r"));
  files.emplace_back("names kept exactly", HelpFileBuilder()
                                               .Topic(".TOPIC:", " Lead and trail ").Line("x")
                                               .Topic(".TOPIC:", "Tab\there\x11").Line("y"));
  for (const auto& [what, file] : files) {
    TopicTable table = Scan(file.Bytes());
    ExpectTable(table, file, what);
  }
}

TEST(HelpFileScan, LastLineWithoutLineEndIsCounted) {
  HelpFileBuilder file;
  file.Topic(".TOPIC:", "A").Line("one");
  TopicTable table = Scan(file.Bytes() + "two");
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table[1].lineCount, 2);
}

TEST(HelpFileScan, HeaderAsLastLineStartsAnEmptyTopic) {
  for (const std::string tail : {".TOPIC:", ".TOPIC:\r\n"}) {
    const std::string text = ".TOPIC:\r\nA\r\na\r\n";
    TopicTable table = Scan(text + tail);
    ASSERT_EQ(table.Count(), 2) << tail;
    EXPECT_EQ(table[1].lineCount, 1);
    EXPECT_EQ(table[2].name, "");
    EXPECT_EQ(table[2].lineCount, 0);
    EXPECT_EQ(table[2].textStart, static_cast<std::int64_t>(text.size() + tail.size()) + 1);
  }
}

TEST(HelpFileScan, NoHeaderLeavesTheTableWithoutTopicsAndItsEmptyPlaces) {
  for (const std::string bytes : {"", "text\r\nonly\r\n", ".topic:\r\nA\r\n"}) {
    TempFile file(bytes);
    TopicTable table(file.fd());
    EXPECT_FALSE(table.HasTopics()) << bytes;
    EXPECT_EQ(table.Count(), 0) << bytes;
    EXPECT_EQ(table.UpperBound(), 50) << bytes;
  }
}

TEST(HelpFileScan, HundredTwentyTopicsEndWithExactlyTheirCount) {
  HelpFileBuilder file;
  for (int i = 1; i <= 120; ++i) file.Topic(".TOPIC:", "T" + std::to_string(i)).Line("text");
  TempFile disk(file.Bytes());
  TopicTable table(disk.fd());
  EXPECT_EQ(table.UpperBound(), 120);
  ExpectTable(table, file, "120 topics");
}

// Where the scan's reads end: after the first, and after the first read of a whole block.
std::vector<std::size_t> ReadBoundaries() {
  std::vector<std::size_t> ends;
  std::size_t end = 0;
  for (std::size_t read = LineReader::kFirstRead; ends.size() < 5; read = std::min(read * 2, LineReader::kBlockSize))
    ends.push_back(end += read);
  return {ends.front(), ends.back()};
}

// Headers, names and line ends placed across the boundary of the scan's reads at every
// offset near it: the table is the one the lines give, however they are cut.
TEST(HelpFileScan, LinesCutByAReadBoundaryAreReadWhole) {
  for (const auto& e : kEndings) {
    for (const std::size_t boundary : ReadBoundaries()) {
      for (std::size_t at = boundary - 12; at <= boundary + 4; ++at) {
        HelpFileBuilder file;
        file.Topic(".TOPIC:", "First").PadTo(at);
        file.Topic(".TOPIC:  ", "Second", e.header);
        // The name line's own end, then a text line, a header look-alike and the next topic.
        file.Line(".TOPIC:x", e.name).Line("text", e.text).Topic(".TOPIC:", "Third", e.text).Line("end", e.text);
        const std::string what = std::string(e.what) + ", second header at " + std::to_string(at);
        TopicTable table = Scan(file.Bytes());
        ExpectTable(table, file, what);
      }
    }
  }
}

TEST(HelpFileScan, FileWithoutFinalLineEndAtAReadBoundary) {
  const std::size_t boundary = ReadBoundaries().front();
  for (std::size_t size = boundary - 3; size <= boundary + 3; ++size) {
    for (const char* tail : {"last", ".TOPIC:"}) {
      HelpFileBuilder file;
      file.Topic(".TOPIC:", "Only").PadTo(size - std::string(tail).size());
      std::string bytes = file.Bytes() + tail;
      TopicTable table = Scan(bytes);
      const bool header = std::string(tail) == ".TOPIC:";
      ASSERT_EQ(table.Count(), header ? 2 : 1) << size << ' ' << tail;
      EXPECT_EQ(table[1].lineCount, file.Topics()[0].lines + (header ? 0 : 1)) << size << ' ' << tail;
    }
  }
}

TEST(HelpFileScan, ManyTopicsAcrossBlocksEndWithExactlyTheirCount) {
  HelpFileBuilder file;
  file.Line("preamble");
  // Long enough to cross the reader's block boundary many times.
  const std::string filler(3000, 'x');
  for (int i = 1; i <= 1200; ++i) {
    file.Topic(".TOPIC:", "Topic " + std::to_string(i));
    for (int j = 0; j < i % 4; ++j) file.Line(filler);
  }
  TopicTable table = Scan(file.Bytes());
  EXPECT_EQ(table.UpperBound(), 1200);
  ExpectTable(table, file, "1200 topics");
}

constexpr std::int64_t kToTheEnd = std::numeric_limits<std::int64_t>::max();

// How a scan goes on after its first topics: up to a byte offset in pieces, then to the
// end one topic at a time or in pieces again.
struct Stretch {
  std::int64_t until = kToTheEnd;
  bool thenInPieces = false;
};

// The table of a scan that reads the first `first` topics one by one and the rest in up
// to `pieces` pieces of any size.
TopicTable ScanInPieces(const std::string& bytes, int first, unsigned pieces, Stretch stretch = {}) {
  TempFile file(bytes);
  HelpFileScan scan(file.fd(), 0);
  TopicTable table;
  for (int i = 0; i < first && scan.Next(table); ++i) {
  }
  if (scan.ReadOn(table, stretch.until, pieces, 1)) {
    EXPECT_NE(stretch.until, kToTheEnd);
    if (stretch.thenInPieces) {
      EXPECT_FALSE(scan.ReadOn(table, kToTheEnd, pieces, 1));
    } else {
      while (scan.Next(table)) {
      }
    }
  }
  EXPECT_FALSE(scan.Next(table));
  return table;
}

// The table of one scan from the first byte to the last, topic by topic.
TopicTable ScanWhole(const std::string& bytes) {
  TempFile file(bytes);
  HelpFileScan scan(file.fd(), 0);
  TopicTable table;
  while (scan.Next(table)) {
  }
  return table;
}

void ExpectSameTable(TopicTable& got, TopicTable& want, const std::string& what) {
  ASSERT_EQ(got.Count(), want.Count()) << what;
  for (std::int64_t i = 0; i <= want.Count(); ++i) {
    const TopicEntry a = got[i], b = want[i];
    EXPECT_EQ(a.name, b.name) << what << ", entry " << i;
    EXPECT_EQ(a.textStart, b.textStart) << what << ", entry " << i;
    EXPECT_EQ(a.lineCount, b.lineCount) << what << ", entry " << i;
  }
}

// A cut between two pieces at every offset through headers, a name line that looks like
// a header, header look-alikes, empty lines and each form of line end: the joined table
// is the one the lines give.
TEST(HelpFileScanInPieces, ACutAnywhereNearHeadersAndLineEndsJoinsExactly) {
  constexpr std::size_t kPadded = 400;
  const std::size_t firstTopic = std::string(".TOPIC:\r\nFirst\r\n").size();
  // Two pieces of the rest, read once the first topic is: the cut lies half-way.
  const std::size_t cut = firstTopic + (kPadded + std::string(".TOPIC:\r\nLast\r\n").size() - firstTopic) / 2;
  for (const auto& e : kEndings) {
    for (std::size_t at = cut - 90; at <= cut + 2; ++at) {
      HelpFileBuilder file;
      file.Topic(".TOPIC:", "First").PadTo(at);
      file.Topic(".TOPIC:", ".TOPIC:", e.header).Topic(".TOPIC:  ", "Second", e.header);
      file.Line(".TOPIC:x", e.name).Line("", e.text).Line("text", e.text).Line(".", e.text);
      file.Topic(".TOPIC:", "Third", e.text).Line("end", e.text).PadTo(kPadded).Topic(".TOPIC:", "Last");
      TopicTable table = ScanInPieces(file.Bytes(), 1, 2);
      const long into = static_cast<long>(cut) - static_cast<long>(at);
      ExpectTable(table, file, std::string(e.what) + ", cut " + std::to_string(into) + " bytes in");
    }
  }
}

// Files of headers, look-alikes, full stops, blanks and line ends in every order, cut
// into two, three or six pieces after no topic or one, read in pieces to the end or only part of
// the way and then on: the same table as one scan gives, preamble, a header as the last
// line and a last line without its end included.
TEST(HelpFileScanInPieces, AnyFileInAnyPiecesGivesTheTableOfOneScan) {
  const std::vector<std::string> tokens = {".TOPIC:", ".TOPIC:  ", ".", "x", " ", "\r\n", "\r", "\n",
                                           "\r\n", "\n", "\r\n.TOPIC:\r\n"};
  std::mt19937 random(12);
  for (int n = 0; n < 100; ++n) {
    std::string bytes;
    const int length = 20 + static_cast<int>(random() % 80);
    for (int t = 0; t < length; ++t) bytes += tokens[random() % tokens.size()];
    TopicTable whole = ScanWhole(bytes);
    const auto size = static_cast<std::int64_t>(bytes.size());
    const Stretch stretches[] = {{}, {size / 3, false}, {size / 2, true}, {size * 3 / 4, false}};
    for (const int first : {0, 1}) {
      for (const unsigned pieces : {2u, 3u, 6u}) {
        for (const Stretch& stretch : stretches) {
          TopicTable table = ScanInPieces(bytes, first, pieces, stretch);
          ExpectSameTable(table, whole,
                          "file " + std::to_string(n) + ", " + std::to_string(first) + " topic(s) first, " +
                              std::to_string(pieces) + " pieces up to " + std::to_string(stretch.until) +
                              (stretch.thenInPieces ? ", then in pieces" : ", then one by one"));
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST(HelpFileScanInPieces, ManyTopicsOverManyPiecesKeepTheirOrder) {
  HelpFileBuilder file;
  file.Line("preamble");
  const std::string filler(300, 'x');
  for (int i = 1; i <= 2000; ++i) {
    file.Topic(".TOPIC:", "Topic " + std::to_string(i));
    for (int j = 0; j < i % 7; ++j) file.Line(filler);
  }
  for (const unsigned pieces : {2u, 15u, 64u}) {
    TopicTable table = ScanInPieces(file.Bytes(), 0, pieces);
    ExpectTable(table, file, std::to_string(pieces) + " pieces");
  }
}

}  // namespace
}  // namespace qx::helpfile
