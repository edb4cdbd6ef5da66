#include "helpfile/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

struct Split {
  std::vector<std::string> lines;
  std::vector<std::int64_t> offsets;  // after each line
};

Split ReadAll(int fd, std::int64_t from, std::size_t block) {
  LineReader in(fd, from, block);
  Split s;
  for (;;) {
    std::string line;
    if (!in.Next([&](std::string_view piece) { line.append(piece); })) break;
    s.lines.push_back(line);
    s.offsets.push_back(in.Offset());
  }
  return s;
}

struct EndingCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
  std::vector<std::int64_t> offsets;
};

// Every block size from one byte up, so that every line end falls on a block boundary
// somewhere, in particular a CR that ends one block with its LF in the next.
TEST(LineReader, SplitsAtEveryKindOfLineEndWhateverTheBlockSize) {
  const std::vector<EndingCase> cases = {
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}, {4, 8}},
      {"lone CR", "ab\rcd\r", {"ab", "cd"}, {3, 6}},
      {"lone LF", "ab\ncd\n", {"ab", "cd"}, {3, 6}},
      {"last line without end", "ab\r\ncd", {"ab", "cd"}, {4, 6}},
      {"empty lines", "\r\n\n\r\r\nx", {"", "", "", "", "x"}, {2, 3, 4, 6, 7}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}, {2, 3, 4}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}, {2, 4, 5}},
      {"empty file", "", {}, {}},
      {"one line end only", "\r\n", {""}, {2}},
  };
  for (const auto& c : cases) {
    TempFile file(c.bytes);
    for (std::size_t block = 1; block <= c.bytes.size() + 1; ++block) {
      const Split s = ReadAll(file.fd(), 0, block);
      EXPECT_EQ(s.lines, c.lines) << c.what << ", block " << block;
      EXPECT_EQ(s.offsets, c.offsets) << c.what << ", block " << block;
    }
  }
}

TEST(LineReader, StartsAtTheGivenOffsetAndIgnoresTheDescriptorPosition) {
  TempFile file("skip\r\nfrom\r\nhere");
  ASSERT_EQ(lseek(file.fd(), 2, SEEK_SET), 2);
  const Split s = ReadAll(file.fd(), 6, 3);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"from", "here"}));
  EXPECT_EQ(s.offsets, (std::vector<std::int64_t>{12, 16}));
}

TEST(LineReader, LongLinesCrossManyBlocksAndKeepEveryByte) {
  std::string line;
  for (int i = 0; i < 5000; ++i) line += static_cast<char>(i % 200 + 32);
  line += "\x10\x11\t";
  TempFile file(line + "\r\n" + line);
  const Split s = ReadAll(file.fd(), 0, 64);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0], line);
  EXPECT_EQ(s.lines[1], line);
}

// The lines of bytes as the language splits them, each with the offset after its end.
Split Reference(const std::string& bytes) {
  Split s;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    s.lines.push_back(line);
    s.offsets.push_back(static_cast<std::int64_t>(i) + 1);
    line.clear();
  }
  if (!line.empty()) {
    s.lines.push_back(line);
    s.offsets.push_back(static_cast<std::int64_t>(bytes.size()));
  }
  return s;
}

// Skips what can be skipped and reads the rest line by line, as the registration scan
// does: the line count, and every line read one by one with the offset after it.
struct Skimmed {
  std::int64_t lines = 0;
  Split read;
};

Skimmed Skim(int fd, std::size_t block) {
  LineReader in(fd, 0, block);
  Skimmed s;
  for (;;) {
    s.lines += in.SkipPlainLines();
    std::string line;
    if (!in.Next([&](std::string_view piece) { line.append(piece); })) break;
    ++s.lines;
    s.read.lines.push_back(line);
    s.read.offsets.push_back(in.Offset());
  }
  return s;
}

// Skipping counts every line and stops before each line that starts with a full stop,
// whatever the line ends and wherever the block boundaries fall.
TEST(LineReader, SkippingCountsEveryLineAndLeavesEachDottedLineToNext) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"CR only", "ab\r.c\r\r.\rd\r.e"},
      {"LF only", "ab\n.c\n\n.\nd\n.e\n"},
      {"CR LF", "ab\r\n.c\r\n\r\n.\r\nd\r\n"},
      {"mixed, LF CR is two ends", "a\n\r.b\r\r\n.c\n\r\n.\r"},
      {"dots inside lines are text", "a.b\r\n..\r\nx.\r\n"},
      {"no line end at the end", "line\r\n.last"},
      {"a long plain run", std::string(300, 'p') + "\r\n" + std::string(200, 'q') + "\r.z"},
  };
  // Dotted lines after long plain ones, so that they lie well inside read blocks.
  for (const char* end : {"\r", "\n", "\r\n"}) {
    std::string bytes;
    for (int k = 0; k < 40; ++k) bytes += std::string(50 + k, 'p') + end + ".d" + std::to_string(k) + end;
    cases.emplace_back(std::string("long lines, ends ") + (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR"), bytes);
  }
  std::mt19937 random(11);
  const char alphabet[] = {'\r', '\n', '.', 'a', ' '};
  for (int k = 0; k < 6; ++k) {
    std::string bytes;
    for (int i = 0; i < 400; ++i) bytes += alphabet[random() % (k % 2 ? 5 : 3)];
    cases.emplace_back("random " + std::to_string(k), bytes);
  }
  for (const auto& [what, bytes] : cases) {
    TempFile file(bytes);
    const Split all = Reference(bytes);
    Split dotted;
    for (std::size_t i = 0; i < all.lines.size(); ++i) {
      if (!all.lines[i].empty() && all.lines[i][0] == '.') {
        dotted.lines.push_back(all.lines[i]);
        dotted.offsets.push_back(all.offsets[i]);
      }
    }
    std::vector<std::size_t> blocks;
    for (std::size_t b = 1; b <= 140; ++b) blocks.push_back(b);
    blocks.push_back(4096);
    for (const std::size_t block : blocks) {
      const Skimmed s = Skim(file.fd(), block);
      ASSERT_EQ(s.lines, static_cast<std::int64_t>(all.lines.size())) << what << ", block " << block;
      // Lines read one by one are the dotted ones, plus those the skip had to leave.
      Split readDotted;
      for (std::size_t i = 0; i < s.read.lines.size(); ++i) {
        if (!s.read.lines[i].empty() && s.read.lines[i][0] == '.') {
          readDotted.lines.push_back(s.read.lines[i]);
          readDotted.offsets.push_back(s.read.offsets[i]);
        }
      }
      EXPECT_EQ(readDotted.lines, dotted.lines) << what << ", block " << block;
      EXPECT_EQ(readDotted.offsets, dotted.offsets) << what << ", block " << block;
    }
  }
}

TEST(LineReader, SkippingLeavesFewLinesToNextInLargeBlocks) {
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += "plain line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  TempFile file(bytes);
  const Skimmed s = Skim(file.fd(), 4096);
  EXPECT_EQ(s.lines, 10000);
  // At most the one line that crosses each block boundary, and the last.
  EXPECT_LE(s.read.lines.size(), bytes.size() / 4096 + 2);
}

TEST(LineReader, ReadFailureRaisesALanguageError) {
  LineReader in(-1, 0, 16);
  EXPECT_THROW(in.Next([](std::string_view) {}), lang::Error);
}

}  // namespace
}  // namespace qx::helpfile
