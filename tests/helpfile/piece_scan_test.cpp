// The scan of one piece of a help file's text for the check.
#include "helpfile/piece_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::helpfile {
namespace {

// Line ends counted again for links that lead nowhere: a CR LF is one, also where it
// falls across the sixteen bytes compared at a time, and counting may start anywhere.
TEST(PieceScan, LineEndsCountedAgain) {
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

}  // namespace
}  // namespace qx::helpfile
