#include "helpfile/line_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

struct Reading {
  std::vector<std::string> blocks;
  std::int64_t reads = 0, mores = 0, examined = 0;
};

Reading ReadAll(const std::string& file, std::int64_t offset = 0) {
  const TempFile f(file);
  LineBlocks blocks(f.fd(), offset, 16);
  Reading r;
  std::int64_t taken = 0;
  for (;;) {
    const LineBlocks::Read read = blocks.Next();
    ++r.reads;
    if (read == LineBlocks::Read::End) break;
    if (read == LineBlocks::Read::More) {
      ++r.mores;
      continue;
    }
    EXPECT_EQ(blocks.Offset(), offset + taken);
    EXPECT_EQ(blocks.Data()[-1], '\n') << "a line end before the block";
    r.blocks.emplace_back(blocks.Data(), blocks.Size());
    taken += static_cast<std::int64_t>(blocks.Size());
  }
  EXPECT_EQ(blocks.Size(), 0u);
  r.examined = blocks.Examined();
  return r;
}

// A line far longer than a read: each call reads once, and each byte is looked at for
// the line ends once, however many reads the line takes.
TEST(LineBlocks, ALongLineIsReadOnceInManyCalls) {
  const std::string line(40 * LineBlocks::kBlockSize + 17, 'x');
  const std::string file = "first\r\n" + line + "\r\nlast\r\n";
  const Reading r = ReadAll(file);
  std::string joined;
  for (const auto& b : r.blocks) joined += b;
  EXPECT_EQ(joined, file);
  bool whole = false;
  for (const auto& b : r.blocks) whole = whole || b.find(line + "\r\n") != std::string::npos;
  EXPECT_TRUE(whole) << "the long line lies in one block";
  EXPECT_GE(r.mores, 39) << "a call for every read of the line";
  EXPECT_LE(r.examined, static_cast<std::int64_t>(file.size()) + r.reads) << "every byte looked at once";
}

// Blocks hold whole lines: each ends after a line end that no later byte completes (CR
// LF is never cut), whatever the reads cut; the last may end without one.
TEST(LineBlocks, BlocksEndWhereLinesEnd) {
  std::mt19937 random(5);
  const std::string pieces[] = {"\r\n", "\r", "\n", "a", "bb", std::string(300, 'c')};
  for (int round = 0; round < 20; ++round) {
    std::string file;
    const std::size_t bytes = random() % (3 * LineBlocks::kBlockSize);
    while (file.size() < bytes) {
      file += pieces[random() % 6];
      if (random() % 200 == 0) file += std::string(random() % (2 * LineBlocks::kBlockSize), 'd');
    }
    const std::int64_t offset = file.empty() ? 0 : static_cast<std::int64_t>(random() % 2);
    const Reading r = ReadAll(file, offset);
    std::string joined;
    for (std::size_t k = 0; k < r.blocks.size(); ++k) {
      const std::string& b = r.blocks[k];
      ASSERT_FALSE(b.empty());
      joined += b;
      if (k + 1 == r.blocks.size()) continue;
      EXPECT_TRUE(b.back() == '\n' || (b.back() == '\r' && r.blocks[k + 1].front() != '\n'))
          << "round " << round << " block " << k;
    }
    EXPECT_EQ(joined, file.substr(static_cast<std::size_t>(offset))) << "round " << round;
    EXPECT_LE(r.examined, static_cast<std::int64_t>(file.size()) + r.reads) << "round " << round;
  }
}

}  // namespace
}  // namespace qx::helpfile
