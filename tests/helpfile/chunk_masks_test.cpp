/*
 * Checks the bit masks made from 64 bytes of text, in which bit n stands for byte n. Expected
 * masks are built from lists of positions, and where SSE2 is available the vector form is also
 * compared with the portable one on fixed and random chunks.
 */
#include "helpfile/chunk_masks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace qx::helpfile {
namespace {

struct alignas(64) Chunk {
  char bytes[64];
};

Chunk Of(const std::string& text) {
  Chunk c{};
  // The filler is none of the bytes looked for, so a text shorter than 64 bytes sets no bits
  // behind its end.
  std::memset(c.bytes, 'x', sizeof c.bytes);
  std::memcpy(c.bytes, text.data(), std::min(text.size(), sizeof c.bytes));
  return c;
}

std::uint64_t Bits(std::initializer_list<int> positions) {
  std::uint64_t m = 0;
  // The 1 must be 64 bits wide before the shift, because positions go up to 63.
  for (const int p : positions) m |= std::uint64_t{1} << p;
  return m;
}

TEST(ChunkMasks, MarkLineEndsFullStopsAndTabsByPosition) {
  std::string text(64, 'a');
  text[0] = '\r';
  text[1] = '\n';
  text[2] = '.';
  text[31] = '\n';
  text[32] = '\r';
  text[62] = '.';
  text[63] = '\r';
  text[5] = '\t';
  text[40] = '\t';
  // Bytes that differ from the four only in their top bit are not them.
  text[10] = '\x8D';
  text[11] = '\x8A';
  text[12] = '\xAE';
  text[13] = '\x89';
  // The last mask takes bytes with the top bit set: \x8D is \r plus that bit, and belongs there
  // alone.
  const ChunkMasks want{Bits({0, 32, 63}), Bits({1, 31}), Bits({2, 62}), Bits({5, 40}), Bits({10, 11, 12, 13})};
  const Chunk c = Of(text);
  EXPECT_EQ(PortableChunkMasks(c.bytes), want);
  EXPECT_EQ(MasksOf(c.bytes), want);
}

#if defined(__SSE2__)
TEST(ChunkMasks, VectorAndPortableFormsAgree) {
  std::vector<Chunk> chunks = {Of(std::string(64, '\r')), Of(std::string(64, '\n')),
                               Of(std::string(64, '.')), Of(std::string(64, '\t')), Of("")};
  std::mt19937 random(7);
  const char alphabet[] = {'\r', '\n', '.', '\t', 'a', ' ', '\0', '\x80', '\xFF', '\x8D', '\xAE', '\x89'};
  for (int k = 0; k < 500; ++k) {
    Chunk c;
    // Odd rounds draw from the alphabet, where the special bytes are frequent; even rounds take
    // any byte value.
    for (char& b : c.bytes) b = k % 2 ? alphabet[random() % sizeof alphabet] : static_cast<char>(random());
    chunks.push_back(c);
  }
  for (const Chunk& c : chunks) EXPECT_EQ(Sse2ChunkMasks(c.bytes), PortableChunkMasks(c.bytes));
}
#endif

}  // namespace
}  // namespace qx::helpfile
