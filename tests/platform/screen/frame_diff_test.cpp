#include "platform/screen/frame_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::screen {
namespace {

// Colours by digit in the attribute rows: 0 the plain blanks, the others any colours.
constexpr Attr kColours[] = {MakeAttr(7, 1), MakeAttr(15, 1), MakeAttr(0, 7), MakeAttr(14, 4)};

// A frame from rows of text and, where colours matter, rows of colour digits.
ScreenBuffer Frame(const std::vector<std::string>& text, const std::vector<std::string>& colours = {}) {
  ScreenBuffer frame(static_cast<int>(text.empty() ? 0 : text[0].size()), static_cast<int>(text.size()));
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const std::size_t row = static_cast<std::size_t>(y), column = static_cast<std::size_t>(x);
      const int colour = colours.empty() ? 0 : colours[row][column] - '0';
      frame.At(x, y) = Cell{static_cast<std::uint8_t>(text[row][column]), kColours[colour], 0};
    }
  }
  return frame;
}

std::string Describe(const std::vector<Run>& runs) {
  std::string out;
  for (const Run& r : runs) {
    out += "(" + std::to_string(r.y) + "," + std::to_string(r.x) + "," + std::to_string(r.length) + ")";
  }
  return out;
}

TEST(FrameDiffTest, RunsOfChangedCells) {
  struct Case {
    const char* what;
    ScreenBuffer shown, next;
    int bridge;
    std::vector<screen::Run> runs;  // qualified: a test has a Run of its own
  } cases[] = {
      {"nothing changed", Frame({"abcdefgh", "ijklmnop"}), Frame({"abcdefgh", "ijklmnop"}), 4, {}},
      {"one cell", Frame({"abcdefgh", "ijklmnop"}), Frame({"abcdefgh", "ijkXmnop"}), 4, {{1, 3, 1}}},
      {"neighbours are one run", Frame({"abcdefgh"}), Frame({"aXYZefgh"}), 0, {{0, 1, 3}}},
      {"without bridging each change is its own run", Frame({"abcdefgh"}), Frame({"XbcYefgZ"}), 0,
       {{0, 0, 1}, {0, 3, 1}, {0, 7, 1}}},
      {"a short gap is written with the changes", Frame({"abcdefghij"}), Frame({"aXcdefYhij"}), 4,
       {{0, 1, 6}}},
      {"a longer gap is jumped over", Frame({"abcdefghij"}), Frame({"aXcdefgYij"}), 4,
       {{0, 1, 1}, {0, 7, 1}}},
      {"a gap in other colours is jumped over", Frame({"abcdefgh"}, {"00020000"}),
       Frame({"aXcdYfgh"}, {"00020000"}), 4, {{0, 1, 1}, {0, 4, 1}}},
      {"the gap takes the colours of the change before it", Frame({"abcdefgh"}, {"00110000"}),
       Frame({"aXcdYfgh"}, {"01110000"}), 4, {{0, 1, 4}}},
      {"colours alone are a change", Frame({"abcd"}, {"0000"}), Frame({"abcd"}, {"0310"}), 0,
       {{0, 1, 2}}},
      {"runs stop at the end of a row", Frame({"abcd", "efgh"}), Frame({"abcX", "Yfgh"}), 4,
       {{0, 3, 1}, {1, 0, 1}}},
      {"the last column", Frame({"abcd", "efgh"}), Frame({"abcd", "efgX"}), 4, {{1, 3, 1}}},
      {"a shown frame of another size changes every cell", Frame({"abc"}), Frame({"abcd", "efgh"}), 4,
       {{0, 0, 4}, {1, 0, 4}}},
      {"nothing known of the screen", ScreenBuffer(), Frame({"ab", "cd"}), 0, {{0, 0, 2}, {1, 0, 2}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(DiffFrames(c.shown, c.next, c.bridge).runs), Describe(c.runs)) << c.what;
  }
}

TEST(FrameDiffTest, AWideCharacterOfTheCallersScreenIsACell) {
  ScreenBuffer shown = Frame({"abcd"});
  ScreenBuffer next = shown;
  next.At(2, 0).wide = U'\u20AC';
  EXPECT_EQ(Describe(DiffFrames(shown, next, 0).runs), "(0,2,1)");
}

// A two-column character and its second half: a change of either sends both.
TEST(FrameDiffTest, ATwoColumnCharacterChangesWithItsSecondHalf) {
  ScreenBuffer shown = Frame({"abcdef"});
  shown.At(2, 0) = Cell{.ch = ' ', .wide = U'\u4E2D'};
  shown.At(3, 0) = Cell{.ch = ' ', .trailing = true};
  const struct {
    const char* what;
    int x;
    Cell cell;
    const char* runs;
  } cases[] = {
      {"the first half", 2, Cell{.ch = ' ', .wide = U'\u6587'}, "(0,2,2)"},
      {"the second half", 3, Cell{.ch = ' ', .attr = MakeAttr(14, 4), .trailing = true}, "(0,2,2)"},
      {"the cell after it", 4, Cell{.ch = 'X'}, "(0,4,1)"},
      {"the cell before it", 1, Cell{.ch = 'X'}, "(0,1,1)"},
  };
  for (const auto& c : cases) {
    ScreenBuffer next = shown;
    next.At(c.x, 0) = c.cell;
    EXPECT_EQ(Describe(DiffFrames(shown, next, 0).runs), c.runs) << c.what;
  }
}

}  // namespace
}  // namespace qx::screen
