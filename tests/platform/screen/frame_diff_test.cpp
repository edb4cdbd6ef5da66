#include "platform/screen/frame_diff.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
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
      frame.At(x, y) = Cell{.ch = static_cast<std::uint8_t>(text[row][column]), .attr = kColours[colour]};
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

// Row i of a page of text: which rows a frame shows decides what moved.
std::string TextRow(int i, int width) {
  std::string row;
  for (int x = 0; x < width; ++x) row += static_cast<char>('a' + (i * 7 + x * (3 + i % 5)) % 26);
  return row;
}

// A window over a page: a title row, text rows from line first on, a status row; the
// text rows' last column holds a scroll bar whose thumb is at its own row.
ScreenBuffer Page(int first, int rows, int thumb) {
  std::vector<std::string> text = {std::string(30, '=')};
  for (int r = 0; r < rows; ++r) text.push_back(TextRow(first + r, 29) + (r == thumb ? "#" : "|"));
  text.push_back(std::string(30, '-'));
  return Frame(text);
}

// What the terminal shows after the scroll and the runs have been sent, the rows the
// scroll uncovers holding anything at all.
ScreenBuffer Sent(const ScreenBuffer& shown, const ScreenBuffer& next, const FrameDiff& diff) {
  ScreenBuffer screen = shown;
  if (diff.scroll) {
    const Scroll s = *diff.scroll;
    for (int y = s.top; y <= s.bottom; ++y) {
      const int from = y + s.rows;
      for (int x = 0; x < screen.Width(); ++x)
        screen.At(x, y) = from >= s.top && from <= s.bottom ? shown.At(x, from) : Cell{.ch = '?', .attr = 0};
    }
  }
  for (const Run& r : diff.runs)
    for (int x = r.x; x < r.x + r.length; ++x) screen.At(x, r.y) = next.At(x, r.y);
  return screen;
}

int CellsWritten(const FrameDiff& diff) {
  int cells = 0;
  for (const Run& r : diff.runs) cells += r.length;
  return cells;
}

TEST(FrameDiffTest, RowsThatMovedAreScrolledWhereTheTerminalCan) {
  const struct {
    const char* what;
    ScreenBuffer shown, next;
    int cost;
    std::optional<Scroll> scroll;
    std::string runs;
  } cases[] = {
      {"a line down: the band scrolls up, its last row and the thumb are written", Page(1, 6, 0), Page(2, 6, 0), 20,
       Scroll{1, 6, 1}, "(1,29,1)(6,0,30)"},
      {"two lines back: it scrolls down, the first two rows and the thumb are written", Page(5, 6, 0), Page(3, 6, 0), 20,
       Scroll{1, 6, -2}, "(1,0,30)(2,0,30)(3,29,1)"},
      {"the thumb moved along: only its new place is written after the scroll", Page(1, 6, 0), Page(2, 6, 3), 20,
       Scroll{1, 6, 1}, "(4,29,1)(6,0,30)"},
      {"a scroll that costs more than it saves is not sent", Page(1, 6, 0), Page(2, 6, 0), 1000, std::nullopt,
       "(1,0,29)(2,0,29)(3,0,29)(4,0,29)(5,0,29)(6,0,29)"},
      {"a page further on has nothing in common", Page(1, 6, 0), Page(7, 6, 0), 20, std::nullopt,
       "(1,0,29)(2,0,29)(3,0,29)(4,0,29)(5,0,29)(6,0,29)"},
      {"a terminal that cannot scroll", Page(1, 6, 0), Page(2, 6, 0), -1, std::nullopt,
       "(1,0,29)(2,0,29)(3,0,29)(4,0,29)(5,0,29)(6,0,29)"},
      {"nothing changed", Page(1, 6, 0), Page(1, 6, 0), 0, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const FrameDiff diff = DiffFrames(c.shown, c.next, 4, c.cost);
    EXPECT_EQ(diff.scroll, c.scroll) << c.what;
    EXPECT_EQ(Describe(diff.runs), c.runs) << c.what;
    EXPECT_EQ(Sent(c.shown, c.next, diff), c.next) << c.what;
  }
}

// Whatever moved where, the scroll and the runs together make the next frame exactly, and
// a scroll is chosen only where it writes fewer cells than the plain runs, by its price.
TEST(FrameDiffTest, ScrollAndRunsAlwaysMakeTheNextFrame) {
  std::mt19937 random(9);
  for (int k = 0; k < 400; ++k) {
    const int rows = 3 + static_cast<int>(random() % 20);
    ScreenBuffer shown = Page(static_cast<int>(random() % 50), rows, static_cast<int>(random() % rows));
    const int first = static_cast<int>(random() % 50);
    ScreenBuffer next = k % 3 == 0 ? Page(first, rows, static_cast<int>(random() % rows)) : shown;
    if (k % 3 != 0) {
      // A band moved by a few rows, some cells changed on top.
      const int top = static_cast<int>(random() % next.Height()), bottom = top + static_cast<int>(random() % (next.Height() - top));
      const int by = static_cast<int>(random() % 7) - 3;
      for (int y = top; y <= bottom; ++y) {
        if (y + by < top || y + by > bottom) continue;
        for (int x = 0; x < next.Width(); ++x) next.At(x, y) = shown.At(x, y + by);
      }
      for (int n = static_cast<int>(random() % 20); n > 0; --n)
        next.At(static_cast<int>(random() % next.Width()), static_cast<int>(random() % next.Height())).ch = 'X';
    }
    const int cost = static_cast<int>(random() % 40);
    const FrameDiff plain = DiffFrames(shown, next, 0);
    const FrameDiff diff = DiffFrames(shown, next, 0, cost);
    ASSERT_EQ(Sent(shown, next, diff), next) << "case " << k;
    if (diff.scroll) {
      EXPECT_LT(CellsWritten(diff) + cost, CellsWritten(plain)) << "case " << k;
    }
  }
}

// A two-column character on a row that moves goes along with the scroll; one whose second
// half changed on a moved row is written whole.
TEST(FrameDiffTest, TwoColumnCharactersMoveWithTheirRows) {
  ScreenBuffer shown = Page(1, 6, 0);
  for (int y = 1; y <= 6; ++y) {
    shown.At(4, y) = Cell{.ch = ' ', .wide = static_cast<char32_t>(U'\u4E00' + y)};
    shown.At(5, y) = Cell{.ch = ' ', .trailing = true};
  }
  ScreenBuffer next = Page(2, 6, 0);
  for (int y = 1; y <= 5; ++y) {
    next.At(4, y) = shown.At(4, y + 1);
    next.At(5, y) = shown.At(5, y + 1);
  }
  next.At(4, 6) = Cell{.ch = ' ', .wide = U'\u6587'};
  next.At(5, 6) = Cell{.ch = ' ', .trailing = true};
  next.At(5, 2) = Cell{.ch = ' ', .attr = MakeAttr(14, 4), .trailing = true};
  const FrameDiff diff = DiffFrames(shown, next, 0, 20);
  EXPECT_EQ(diff.scroll, (Scroll{1, 6, 1}));
  EXPECT_EQ(Describe(diff.runs), "(1,29,1)(2,4,2)(6,0,30)");
  EXPECT_EQ(Sent(shown, next, diff), next);
}

}  // namespace
}  // namespace qx::screen
