#include "helpfile/line_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "helpfile/help_file_scan.h"
#include "helpfile/topic_text.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

// The index worked out line by line: lines end at CR LF, CR or LF, the last may end at
// the end of the file, and the topic ends at a header line.
LineIndex Expected(std::string_view text, std::size_t from, lang::Encoding encoding = lang::Encoding::CodePage437) {
  LineIndex want;
  for (std::size_t i = from; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string line(text.substr(i, end - i));
    if (IsHeaderLine(line)) break;
    if (want.count % LineIndex::kStride == 0) want.starts.push_back(static_cast<std::int64_t>(i));
    ++want.count;
    ExpandTabs(line, encoding);
    const std::size_t columns = encoding == lang::Encoding::Utf8 ? lang::utf8::Columns(line) : line.size();
    want.widest = std::max(want.widest, static_cast<std::int64_t>(columns));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    i = end + 1;
  }
  return want;
}

LineIndex IndexLines(int fd, std::int64_t offset, lang::Encoding encoding = lang::Encoding::CodePage437) {
  LineIndexer indexer(fd, offset, encoding);
  indexer.IndexAll();
  EXPECT_TRUE(indexer.Done());
  return indexer.Index();
}

void ExpectIndex(const std::string& text, std::size_t from, const std::string& what,
                 lang::Encoding encoding = lang::Encoding::CodePage437) {
  TempFile file(text);
  const LineIndex got = IndexLines(file.fd(), static_cast<std::int64_t>(from), encoding);
  const LineIndex want = Expected(text, from, encoding);
  EXPECT_EQ(got.count, want.count) << what;
  EXPECT_EQ(got.widest, want.widest) << what;
  EXPECT_EQ(got.starts, want.starts) << what;
}

// Texts made of the pieces that matter, at sizes around the reads: line ends of every
// kind, tabs, full stops and headers at line starts, short and very long lines.
TEST(LineIndex, AgreesWithLineByLineOnRandomTexts) {
  // In UTF-8 text, characters of one and of two columns and a combining mark of none.
  const std::string pieces[] = {"\r", "\n", "\r\n", "\t", ".", "a", "word ", "\r\n.TOPIC:",
                                ".TOPIC:  ", "\r\n.TOPIC:\r\n", ".topic:", "\x80\xFF",
                                "caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "e\xCC\x81"};
  std::mt19937 random(12);
  for (int k = 0; k < 300; ++k) {
    std::string text;
    const std::size_t size = k % 10 == 0 ? 300000 : random() % 40000;
    while (text.size() < size) {
      const unsigned pick = random() % 100;
      if (pick < 2) {
        text += std::string(random() % 200000, 'L');
      } else if (pick < 40) {
        text += std::string(random() % 90, 'x');
      } else {
        // Headers are rare in a topic's text; the scan must still stop at the first.
        const std::size_t piece = random() % std::size(pieces);
        if ((piece == 7 || piece == 9) && random() % 50 != 0) continue;
        text += pieces[piece];
      }
    }
    const std::size_t from = text.empty() ? 0 : random() % std::min<std::size_t>(text.size(), 100);
    const auto encoding = k % 2 ? lang::Encoding::Utf8 : lang::Encoding::CodePage437;
    ExpectIndex(text, from, "text " + std::to_string(k) + " from " + std::to_string(from), encoding);
  }
}

TEST(LineIndex, LineEndsAndHeadersAcrossTheEdgesOfReads) {
  // The first read is 16 KB: a CR LF, a header, a line and a tab on either side of it.
  const std::size_t edge = 16 * 1024;
  for (std::size_t shift = 0; shift < 80; ++shift) {
    std::string text;
    while (text.size() + 40 < edge - 40 + shift) text += "some text\tof a topic\r\n";
    text += std::string(edge - 40 + shift - text.size(), 'y');
    text += std::string(39, 'z') + "\r\n" + std::string(30, 'q') + "\t\t\r\n";
    ExpectIndex(text, 0, "CR LF at " + std::to_string(shift));
    ExpectIndex(text + ".TOPIC: \r\nB\r\nnot this topic\r\n", 0, "header after " + std::to_string(shift));
  }
}

TEST(LineIndex, ALineLongerThanAnyReadIsMeasuredWhole) {
  const std::string text = "short\r\n" + std::string(700000, 'L') + "\tend\r\nlast";
  ExpectIndex(text, 0, "a line of 700 KB");
  TempFile file(text);
  EXPECT_EQ(IndexLines(file.fd(), 0).widest, 700000 + 3 + 3);  // the tab, in column 700001, is 3 wide
}

TEST(LineIndex, OnlyEveryStrideThLineStartIsKept) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "line\r\n";
  TempFile file(text);
  const LineIndex index = IndexLines(file.fd(), 0);
  EXPECT_EQ(index.count, 100000);
  ASSERT_EQ(index.starts.size(), static_cast<std::size_t>((100000 + LineIndex::kStride - 1) / LineIndex::kStride));
  EXPECT_EQ(index.starts[1], 6 * LineIndex::kStride);
  EXPECT_EQ(index.starts.back(), 6 * LineIndex::kStride * static_cast<std::int64_t>(index.starts.size() - 1));
}

TEST(LineIndex, StoppingAndGoingOnGivesTheSameIndex) {
  std::string text;
  for (int i = 0; i < 30000; ++i) text += (i % 5 ? "a line\r\n" : "\ttabbed line\r\n") + std::string(static_cast<std::size_t>(i % 97), 'w');
  text += "\r\n.TOPIC:\r\nNext\r\n";
  TempFile file(text);
  const LineIndex whole = IndexLines(file.fd(), 0);
  LineIndexer indexer(file.fd(), 0);
  indexer.IndexThrough(10);
  EXPECT_GE(indexer.Index().count, 10);
  EXPECT_FALSE(indexer.Done());
  // A copy goes on by itself from where it was taken.
  LineIndexer copy = indexer;
  for (std::int64_t lines = 1000; !indexer.Done(); lines += 1000) indexer.IndexThrough(lines);
  copy.IndexAll();
  for (const LineIndex* got : {&indexer.Index(), &copy.Index()}) {
    EXPECT_EQ(got->count, whole.count);
    EXPECT_EQ(got->widest, whole.widest);
    EXPECT_EQ(got->starts, whole.starts);
  }
  EXPECT_EQ(whole.count, Expected(text, 0).count);
}

}  // namespace
}  // namespace qx::helpfile
