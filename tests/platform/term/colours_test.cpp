#include "platform/term/ncurses/colours.h"

#include <gtest/gtest.h>

namespace qx::term::ncurses {
namespace {

using screen::MakeAttr;

TEST(Colours, TextScreenNumbersInCursesOrder) {
  // blue, green, cyan, red, magenta, brown: curses counts red first
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(CursesColour(c), expected[c]) << c;
}

TEST(Colours, ModeFromWhatTheTerminalHas) {
  const struct {
    bool has;
    int colours, pairs;
    ColourMode mode;
  } cases[] = {
      {true, 256, 65536, ColourMode::Sixteen}, {true, 16, 256, ColourMode::Sixteen},
      {true, 16, 255, ColourMode::Eight},      {true, 8, 64, ColourMode::Eight},
      {true, 2, 2, ColourMode::Mono},          {false, 0, 0, ColourMode::Mono},
      {false, 256, 65536, ColourMode::Mono},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseColourMode(c.has, c.colours, c.pairs), c.mode) << c.colours << "/" << c.pairs;
  }
}

TEST(Colours, SixteenAndEightColourStyles) {
  const struct {
    int fore, back;
    ColourMode mode;
    Style style;
  } cases[] = {
      {1, 7, ColourMode::Sixteen, {4, 7}},
      {14, 9, ColourMode::Sixteen, {11, 12}},
      {8, 0, ColourMode::Sixteen, {8, 0}},
      {1, 7, ColourMode::Eight, {4, 7}},
      {15, 5, ColourMode::Eight, {7, 5, true}},           // bright foreground: bold
      {0, 12, ColourMode::Eight, {0, 1, false, true}},    // bright background: blink
      {14, 9, ColourMode::Eight, {3, 4, true, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StyleFor(MakeAttr(c.fore, c.back), c.mode), c.style) << c.fore << " on " << c.back;
  }
}

TEST(Colours, MonochromeKeepsWhatMattersApart) {
  const struct {
    int fore, back;
    bool bold, reverse, underline;
  } cases[] = {
      {0, 7, false, true, false},   // grey window or button
      {7, 0, false, false, false},  // plain text on black
      {1, 7, false, true, false},   // help text on grey
      {15, 7, true, false, false},  // selected link, access key
      {15, 5, true, false, false},  // active title
      {14, 1, true, false, true},   // yellow on blue
      {15, 1, true, false, false},
      {0, 15, true, true, false},
  };
  for (const auto& c : cases) {
    const Style s = StyleFor(MakeAttr(c.fore, c.back), ColourMode::Mono);
    EXPECT_EQ(s, (Style{-1, -1, c.bold, false, c.reverse, c.underline})) << c.fore << " on " << c.back;
  }
  // Pairs that the help window and its dialogs must tell apart.
  const struct {
    int fore1, back1, fore2, back2;
  } apart[] = {
      {1, 7, 15, 7},  // text and the selected link
      {0, 7, 7, 0},   // list item and selected item
      {0, 7, 15, 7},  // caption and its access key
      {0, 7, 15, 5},  // frame and active title
      {15, 1, 14, 1},
  };
  for (const auto& p : apart) {
    EXPECT_NE(StyleFor(MakeAttr(p.fore1, p.back1), ColourMode::Mono),
              StyleFor(MakeAttr(p.fore2, p.back2), ColourMode::Mono))
        << p.fore1 << "/" << p.back1 << " vs " << p.fore2 << "/" << p.back2;
  }
}

}  // namespace
}  // namespace qx::term::ncurses
