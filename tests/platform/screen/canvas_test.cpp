/*
 * Draws through a Canvas and reads the result back from the ScreenBuffer under it, so what is
 * checked is the cells written and the cells left alone. Captions come first, since their parsing
 * decides both the text drawn and which character gets the key colour. The rest covers clipping
 * through nested canvases, fills with a hole, frames and shadows.
 */
#include "platform/screen/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace qx::screen {
namespace {

// Three attributes that differ from each other. Buffers here mostly start out in kOther, so a cell
// that still has it was not drawn on.
constexpr Attr kPlain = MakeAttr(0, 7), kKey = MakeAttr(15, 7), kOther = MakeAttr(1, 2);

TEST(CaptionTest, MarksAndText) {
  struct Case {
    const char* caption;
    const char* text;
    char key;
    // Counts in the shown text, not in the caption: "&&x &Yes" shows "&x Yes", where the Y is at
    // 3. It is -1 without a key, also for "&+", whose mark is removed although '+' cannot be a
    // key.
    int index;
  } cases[] = {
      {"&Index ", "Index ", 'I', 0},
      {"C&ontents", "Contents", 'O', 1},
      {"C&E", "CE", 'E', 1},
      {"Fish && Chips", "Fish & Chips", 0, -1},
      {"&&x &Yes", "&x Yes", 'Y', 3},
      {"Only &first &mark", "Only first mark", 'F', 5},
      {"trailing&", "trailing&", 0, -1},
      {"&+", "+", 0, -1},
      {"&7", "7", '7', 0},
      {"", "", 0, -1},
      {"plain", "plain", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(CaptionText(c.caption), c.text);
    // The key is in upper case however the caption spells it, and only the first mark gives one,
    // as in "Only &first &mark".
    EXPECT_EQ(AccessKey(c.caption), c.key);
    EXPECT_EQ(AccessKeyIndex(c.caption), c.index);
  }
}

// A caption that grows piece by piece shows what it would show given whole, wherever the
// pieces are cut: inside "&&", between a mark and its key, after a final "&".
TEST(CaptionTest, AGrowingCaptionParsesAsAWholeOne) {
  for (const std::string caption :
       {"&Index ", "Fish && Chips", "&&x &Yes", "Only &first &mark", "trailing&", "a&", "a&&",
        "&&&x", "x&y&z", "12&3&&4&", "&"}) {
    for (std::size_t cut = 0; cut <= caption.size(); ++cut) {
      // Starting at cut rather than after it also covers a call that adds nothing. Continue is
      // given the whole caption so far each time, not just the new piece.
      for (std::size_t second = cut; second <= caption.size(); ++second) {
        CaptionParse p;
        p.Continue(caption.substr(0, cut));
        p.Continue(caption.substr(0, second));
        p.Continue(caption);
        EXPECT_EQ(p.Text(), CaptionText(caption)) << caption << " cut at " << cut << ", " << second;
        EXPECT_EQ(p.Access(), AccessKeyIndex(caption)) << caption << " cut at " << cut << ", " << second;
      }
    }
  }
}

TEST(CaptionTest, DrawsTheAccessKeyInItsOwnColour) {
  ScreenBuffer b(12, 1, Cell{.ch = '.', .attr = kOther});
  Canvas c(b);
  // The result is the number of cells drawn: six characters of caption show as the four of "ab&c".
  EXPECT_EQ(c.Caption(1, 0, "a&b&&c", kPlain, kKey), 4);
  EXPECT_EQ(b.RowText(0), ".ab&c.......");
  const Attr expected[] = {kOther, kPlain, kKey, kPlain, kPlain, kOther};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(b.At(x, 0).attr, expected[x]) << x;
}

TEST(CanvasTest, ClipsToItsAreaAndTranslates) {
  ScreenBuffer b(10, 4, Cell{.ch = '.', .attr = kOther});
  Canvas c(b);
  Canvas sub = c.Sub({2, 1, 4, 2});
  EXPECT_EQ(sub.Bounds().x, 0);
  EXPECT_EQ(sub.Bounds().width, 4);
  // The area starts at buffer column 2 and is 4 wide. Starting at -1 drops the A, and the right
  // edge stops the text after E.
  sub.Text(-1, 0, "ABCDEFGH", kPlain);
  sub.Fill({-5, 1, 50, 50}, '#', kPlain);
  sub.Put(0, 2, 'X', kPlain);   // below the area
  sub.Put(0, -1, 'X', kPlain);  // above it
  EXPECT_EQ(b.RowText(0), "..........");
  EXPECT_EQ(b.RowText(1), "..BCDE....");
  EXPECT_EQ(b.RowText(2), "..####....");
  EXPECT_EQ(b.RowText(3), "..........");

  // A sub-canvas of a sub-canvas is clipped by both, and never beyond the buffer.
  Canvas inner = sub.Sub({3, 0, 10, 10});
  // inner starts at buffer column 2 + 3 = 5, the last one that sub may touch, so a fill 10 wide
  // changes a single column.
  inner.Fill({0, 0, 10, 10}, '*', kKey);
  EXPECT_EQ(b.RowText(1), "..BCD*....");
  Canvas outside = c.Sub({8, 3, 10, 10});
  outside.Fill({0, 0, 10, 10}, '+', kKey);
  EXPECT_EQ(b.RowText(3), "........++");
}

TEST(CanvasTest, FillAroundLeavesOnlyTheHole) {
  struct Case {
    Rect hole;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {{2, 2, 2, 2}, {"......", ".####.", ".#..#.", ".#..#.", ".####."}},
      {{0, 0, 9, 2}, {"......", "......", ".####.", ".####.", ".####."}},  // beyond r
      {{3, 3, 0, 5}, {"......", ".####.", ".####.", ".####.", ".####."}},  // empty
      {{1, 2, 1, 1}, {"......", ".####.", "..###.", ".####.", ".####."}},
  };
  for (const Case& c : cases) {
    ScreenBuffer b(6, 5, Cell{.ch = '.', .attr = kOther});
    // The hole is given in the canvas's coordinates, like the outer rectangle, and not relative to
    // it: {2, 2, 2, 2} spares columns 2 and 3 of rows 2 and 3. A hole without width spares
    // nothing, even with a height of 5.
    Canvas(b).FillAround({1, 1, 4, 4}, c.hole, '#', kPlain);
    std::vector<std::string> rows;
    for (int y = 0; y < 5; ++y) rows.push_back(b.RowText(y));
    EXPECT_EQ(rows, c.rows) << c.hole.x << "," << c.hole.y << " " << c.hole.width << "x" << c.hole.height;
  }
}

TEST(CanvasTest, BoxAndBevel) {
  ScreenBuffer b(6, 4, Cell{.ch = ' ', .attr = kOther});
  Canvas c(b);
  c.Bevel({0, 0, 5, 3}, kKey, kPlain);
  EXPECT_EQ(b.RowText(0), "\xDA\xC4\xC4\xC4\xBF ");
  EXPECT_EQ(b.RowText(1), "\xB3   \xB3 ");
  EXPECT_EQ(b.RowText(2), "\xC0\xC4\xC4\xC4\xD9 ");
  // Lit from the top left: top and left edges light, bottom and right edges dark.
  EXPECT_EQ(b.At(0, 0).attr, kKey);
  EXPECT_EQ(b.At(2, 0).attr, kKey);
  EXPECT_EQ(b.At(0, 1).attr, kKey);
  EXPECT_EQ(b.At(0, 2).attr, kKey);
  // The two corners where light and dark edges meet are settled here: the top right one is dark,
  // the bottom left one above is light.
  EXPECT_EQ(b.At(4, 0).attr, kPlain);
  EXPECT_EQ(b.At(4, 1).attr, kPlain);
  EXPECT_EQ(b.At(2, 2).attr, kPlain);

  c.Box({0, 0, 3, 2}, kPlain, Line::Double);
  EXPECT_EQ(b.RowText(0).substr(0, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(b.RowText(1).substr(0, 3), "\xC8\xCD\xBC");

  ScreenBuffer untouched(4, 4);
  Canvas u(untouched);
  // A frame needs two columns and two rows. With less, nothing at all is drawn, which comparing
  // the whole buffer proves.
  u.Box({0, 0, 1, 4}, kKey);
  u.Box({0, 0, 4, 1}, kKey);
  EXPECT_EQ(untouched, ScreenBuffer(4, 4));
}

TEST(CanvasTest, ShadowDarkensRightAndBelowKeepingGlyphs) {
  ScreenBuffer b(8, 5, Cell{.ch = 'x', .attr = kOther});
  Canvas c(b);
  // The right edge is at 1 + 4 = 5, so columns 5 and 6 darken. The row below is 1 + 2 = 3,
  // darkened from column 1 + 2 = 3.
  c.Shadow({1, 1, 4, 2});
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Two columns to the right from the second row down to the row below, and the row
      // below from the third column on.
      const bool right = (x == 5 || x == 6) && y >= 2 && y <= 3;
      const bool below = y == 3 && x >= 3 && x <= 6;
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(b.At(x, y).attr, right || below ? MakeAttr(8, 0) : kOther);
      EXPECT_EQ(b.At(x, y).ch, 'x');
    }
  }
}

TEST(CanvasTest, ANarrowShadowIsTheTwoColumnsOnly) {
  ScreenBuffer b(6, 4, Cell{.ch = 'x', .attr = kOther});
  Canvas c(b);
  // The row below would start at column 0 + 2 = 2, which the two columns already cover, so no cell
  // directly under the rectangle darkens.
  c.Shadow({0, 0, 1, 2});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool shaded = (x == 1 || x == 2) && y >= 1 && y <= 2;
      EXPECT_EQ(b.At(x, y).attr, shaded ? MakeAttr(8, 0) : kOther) << x << "," << y;
    }
  }
}

TEST(CanvasTest, TextFarOffTheCanvasTouchesNothing) {
  ScreenBuffer b(6, 2, Cell{.ch = '.', .attr = kOther});
  Canvas c(b);
  Canvas sub = c.Sub({1, 0, 4, 2});
  // Adding the text's length to this column would leave the range of int, which is undefined for
  // signed numbers, so clipping has to work without that sum.
  sub.Text(INT_MAX - 2, 0, "ABCDEFGH", kPlain);
  sub.Text(INT_MIN + 2, 1, "ABCDEFGH", kPlain);
  // Three characters are skipped and four fit, which puts DEFG at buffer columns 1 to 4.
  sub.Text(-3, 1, "ABCDEFGH", kPlain);
  EXPECT_EQ(b.RowText(0), "......");
  EXPECT_EQ(b.RowText(1), ".DEFG.");
}

}  // namespace
}  // namespace qx::screen
