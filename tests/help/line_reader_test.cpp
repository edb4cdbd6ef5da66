/*
 * Checks how LineReader cuts a file into lines and which offset it reports after each. ReadAll
 * drives it to the end of the file and collects both, so that tests compare whole results. The
 * cases vary the line ends, the block size and the starting offset, and one reads from a bad
 * descriptor.
 */
#include "help/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "temp_file.h"

namespace qx::help {
namespace {

using test::TempFile;

struct Split {
  std::vector<std::string> lines;
  std::vector<std::int64_t> offsets;  // after each line
};

Split ReadAll(int fd, std::int64_t from, std::size_t block) {
  LineReader in(fd, from, block);
  Split s;
  for (;;) {
    std::string line;
    // A line can arrive in several pieces, so they are appended; false means that no line is left.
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
  // Offsets include the line end. In CR CR LF, a ends at 2, the second CR pairs with the LF to end
  // an empty line at 4, and b ends at 5.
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
    // The largest block is one byte more than the file.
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
  // Offset 6 is just past "skip" and its CR LF. The reported offsets still count from the start of
  // the file, hence 12 and 16.
  const Split s = ReadAll(file.fd(), 6, 3);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"from", "here"}));
  EXPECT_EQ(s.offsets, (std::vector<std::int64_t>{12, 16}));
}

TEST(LineReader, LongLinesCrossManyBlocksAndKeepEveryByte) {
  std::string line;
  // The values 32 to 231 include no CR or LF, so each line stays whole at 5003 bytes, far more
  // than one block of 64.
  for (int i = 0; i < 5000; ++i) line += static_cast<char>(i % 200 + 32);
  line += "\x10\x11\t";
  TempFile file(line + "\r\n" + line);
  const Split s = ReadAll(file.fd(), 0, 64);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0], line);
  EXPECT_EQ(s.lines[1], line);
}

TEST(LineReader, ReadFailureRaisesALanguageError) {
  // A failed read must not pass for the end of the file, which Next reports as false.
  LineReader in(-1, 0, 16);
  EXPECT_THROW(in.Next([](std::string_view) {}), lang::Error);
}

}  // namespace
}  // namespace qx::help
