// The array keeps what it holds when it grows (by remapping), when it shrinks, and when
// it is moved.
#include "helpfile/large_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qx::helpfile {
namespace {

TEST(LargeArrayTest, KeepsItsValuesAcrossGrowthShrinkingAndMoves) {
  LargeArray<std::uint64_t> a;
  EXPECT_EQ(a.size(), 0u);
  // Past its first 4 MB twice over.
  constexpr std::uint64_t kCount = 3 << 20;
  for (std::uint64_t i = 0; i < kCount; ++i) a.push_back(i * 7);
  ASSERT_EQ(a.size(), kCount);
  for (std::uint64_t i = 0; i < kCount; i += 4099) ASSERT_EQ(a[i], i * 7) << i;
  EXPECT_EQ(a.back(), (kCount - 1) * 7);
  a.resize(10);
  a.resize(20);  // never grows
  EXPECT_EQ(a.size(), 10u);
  LargeArray<std::uint64_t> b = std::move(a);
  EXPECT_EQ(a.size(), 0u);
  ASSERT_EQ(b.size(), 10u);
  EXPECT_EQ(b[9], 63u);

  LargeArray<char> text;
  std::string longText(5 << 20, 'x');
  text.append("ab", 2);
  text.append(longText.data(), longText.size());  // grows more than once at a time
  ASSERT_EQ(text.size(), longText.size() + 2);
  EXPECT_EQ(std::string(text.data(), 3), "abx");
  EXPECT_EQ(text[text.size() - 1], 'x');
}

}  // namespace
}  // namespace qx::helpfile
