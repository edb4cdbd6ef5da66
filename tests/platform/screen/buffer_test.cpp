/*
 * Checks the plain data under the drawing code: clipping of rectangles, a grid of cells read back
 * as rows of text, and two colours packed into one attribute.
 */
#include "platform/screen/buffer.h"

#include <gtest/gtest.h>

namespace qx::screen {
namespace {

TEST(RectTest, Intersect) {
  // Rectangles that miss each other still give a defined corner, the larger left and the larger
  // top edge, with sizes held at 0: the last case yields 10, 10 and no size.
  struct Case {
    Rect a, b, expected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 4, 4}, {4, 0, 4, 4}, {4, 0, 0, 4}},
      {{0, 0, 4, 4}, {10, 10, 2, 2}, {10, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    const Rect r = c.a.Intersect(c.b);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
    EXPECT_EQ(r.Empty(), c.expected.width == 0 || c.expected.height == 0);
  }
}

TEST(ScreenBufferTest, RowsResizeAndWideCells) {
  ScreenBuffer b(3, 2, Cell{.ch = 'a', .attr = MakeAttr(1, 2)});
  b.At(1, 1) = Cell{.ch = 'b', .attr = MakeAttr(3, 4), .wide = U'\u20AC'};
  EXPECT_EQ(b.RowText(0), "aaa");
  // A cell with a wide character reads as '?', whatever its ch holds.
  EXPECT_EQ(b.RowText(1), "a?a");
  EXPECT_EQ(b.RowText(2), "");
  EXPECT_TRUE(b.InBounds(2, 1));
  EXPECT_FALSE(b.InBounds(3, 1));
  EXPECT_FALSE(b.InBounds(0, -1));

  b.Resize(5, 1, Cell{.ch = 'z', .attr = MakeAttr(7, 0)});
  EXPECT_EQ(b.Width(), 5);
  EXPECT_EQ(b.RowText(0), "zzzzz");
  // A negative width counts as 0.
  b.Resize(-2, 3);
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.RowText(0), "");
}

TEST(CellTest, AttrPacksForeAndBack) {
  for (int fore = 0; fore < 16; ++fore) {
    for (int back = 0; back < 16; ++back) {
      const Attr a = MakeAttr(fore, back);
      EXPECT_EQ(ForeOf(a), fore);
      EXPECT_EQ(BackOf(a), back);
    }
  }
}

}  // namespace
}  // namespace qx::screen
