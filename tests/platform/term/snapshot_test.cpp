/*
 * Checks the functions that turn a terminal's existing contents into a ScreenBuffer, from two
 * kinds of source: escape-coded text as tmux prints it, and the raw bytes of the Linux console
 * devices. Both paths end in the same cells, so each test feeds a hand-made input and compares
 * whole cells: character, attribute, wide character, trailing half and mark. The colour reduction
 * used for 256-colour and RGB values and the parsing of tmux's pane line are tested directly.
 */
#include "platform/term/ncurses/snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "support/utf8_ctype.h"

namespace qx::term::ncurses {
namespace {

using screen::Cell;
using screen::MakeAttr;

// Widths come from the locale: read captures as a UTF-8 terminal would.
class Snapshot : public support::Utf8CtypeTest {};

// Prints the character byte and the code points as numbers, so that a failure message shows
// control bytes and characters the reader's terminal could not draw.
std::string Describe(const Cell& c) {
  return "ch " + std::to_string(c.ch) + " attr " + std::to_string(c.attr) + " wide " +
         std::to_string(static_cast<unsigned>(c.wide)) + (c.trailing ? " trailing" : "") + " mark " +
         std::to_string(static_cast<unsigned>(c.mark));
}

// Colours use the cell numbering, where red is 4 and blue is 1, so SGR 31 gives 4 and SGR 44 gives
// background 1. Bold adds 8 to the foreground: the red 4 becomes 12 at column 5, and the default 7
// becomes 15 at column 16 until SGR 22 takes it back. Reverse swaps the pair, turning 2 on 0 into
// 0 on 2 at column 10.
TEST_F(Snapshot, ColoursOfACapturedLine) {
  // As tmux capture-pane -p -e printed a line of coloured text.
  const std::string line =
      "ab\033[31mred\033[1m\033[44mBB\033[0m\033[39m\033[49m \033[38;5;196mX"
      "\033[38;2;10;200;30mY\033[7mZ\033[0m\033[90mg\033[97;104mw\033[38;5;12mb\033[38;5;226my"
      "\033[48;5;21m \033[0m\033[1mB\033[22mn";
  const screen::ScreenBuffer s = ParseCapture(line, 30, 2);
  ASSERT_EQ(s.Width(), 30);
  ASSERT_EQ(s.Height(), 2);
  // Columns count only visible characters. Column 13 keeps background 9 from the column before,
  // because SGR 38 changes the foreground alone.
  const struct {
    int x;
    char ch;
    int fore, back;
  } cases[] = {
      {0, 'a', 7, 0},   {1, 'b', 7, 0},    {2, 'r', 4, 0},   {4, 'd', 4, 0},
      {5, 'B', 12, 1},  {6, 'B', 12, 1},   {7, ' ', 7, 0},   {8, 'X', 12, 0},
      {9, 'Y', 2, 0},   {10, 'Z', 0, 2},   {11, 'g', 8, 0},  {12, 'w', 15, 9},
      {13, 'b', 9, 9},  {14, 'y', 14, 9},  {15, ' ', 14, 1}, {16, 'B', 15, 0},
      {17, 'n', 7, 0},  {18, ' ', 7, 0},   {29, ' ', 7, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.At(c.x, 0), (Cell{.ch = static_cast<std::uint8_t>(c.ch), .attr = MakeAttr(c.fore, c.back)}))
        << "column " << c.x << ": " << Describe(s.At(c.x, 0));
  }
  // The capture has one line, so the second row must be filled with blanks in the default grey on
  // black.
  for (int x = 0; x < 30; ++x) EXPECT_EQ(s.At(x, 1), (Cell{.ch = ' ', .attr = MakeAttr(7, 0)})) << x;
}

// A character that code page 437 has is stored as its byte, even one below 0x20 such as 0x10 for
// ►. Any other leaves a blank in ch and its code point in wide; a double-width one also claims the
// next cell as trailing. The two controls at the end take no cell, which is why the bars at
// columns 10 and 11 touch.
TEST_F(Snapshot, CharactersBecomeBytesWhereTheCodePageHasThem) {
  const std::string line =
      "\xC3\xA9\xE2\x94\x8C\xE2\x96\xBA\xE2\x82\xAC"  // é ┌ ► €
      "\xE6\xBC\xA2x"                                  // a double-width character, then x
      "e\xCC\x81|"                                     // e with a combining accent
      "\xFF|"                                          // not UTF-8
      "\a\xC2\x9B|";                                   // BEL and a C1 control
  const screen::ScreenBuffer s = ParseCapture(line, 16, 1);
  const struct {
    int x;
    Cell cell;
  } cases[] = {
      {0, {.ch = 0x82, .attr = MakeAttr(7, 0)}},  {1, {.ch = 0xDA, .attr = MakeAttr(7, 0)}},
      {2, {.ch = 0x10, .attr = MakeAttr(7, 0)}},  {3, {.ch = ' ', .attr = MakeAttr(7, 0), .wide = U'\u20AC'}},
      {4, {.ch = ' ', .attr = MakeAttr(7, 0), .wide = U'\u6F22'}},
      {5, {.ch = ' ', .attr = MakeAttr(7, 0), .trailing = true}},
      {6, {.ch = 'x', .attr = MakeAttr(7, 0)}},
      {7, {.ch = 'e', .attr = MakeAttr(7, 0), .mark = U'\u0301'}},
      {8, {.ch = '|', .attr = MakeAttr(7, 0)}},   {9, {.ch = ' ', .attr = MakeAttr(7, 0), .wide = U'\uFFFD'}},
      {10, {.ch = '|', .attr = MakeAttr(7, 0)}},  {11, {.ch = '|', .attr = MakeAttr(7, 0)}},
      {12, {.ch = ' ', .attr = MakeAttr(7, 0)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.At(c.x, 0), c.cell) << "column " << c.x << ": " << Describe(s.At(c.x, 0));
  }
  // A double-width character that the right edge cuts leaves a blank.
  const screen::ScreenBuffer cut = ParseCapture("abc\xE6\xBC\xA2", 4, 1);
  // The character needs columns 3 and 4 but the width is 4, so neither its code point nor a lone
  // first half may be stored.
  EXPECT_EQ(cut.At(3, 0), (Cell{.ch = ' ', .attr = MakeAttr(7, 0)}));
}

TEST_F(Snapshot, NothingButTextReachesTheCells) {
  // Other escape sequences (clear screen, a title, cursor moves) are dropped whole.
  const std::string text =
      "\033[2J\033]0;title\a\033[10;10Ha\033]8;;http://x\033\\b\033(0c\033[?1049h\n"
      "long line that does not fit\n"
      "third\n"
      "fourth, beyond the height\n";
  // Eight columns and three rows for four lines of text: a long line is cut rather than wrapped,
  // and the lines after the third are left out.
  const screen::ScreenBuffer s = ParseCapture(text, 8, 3);
  // The cursor move to 10;10 does not shift the text: a still lands in column 0. Short rows are
  // padded to the full width.
  EXPECT_EQ(s.RowText(0), "ab0c    ");
  EXPECT_EQ(s.RowText(1), "long lin");
  EXPECT_EQ(s.RowText(2), "third   ");
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Cell& c = s.At(x, y);
      EXPECT_TRUE(c.ch >= 0x20 && c.ch != 0x7F) << x << "," << y;
      EXPECT_EQ(c.wide, 0u) << x << "," << y;
    }
  }
}

// In the cell numbering 1 is blue, 2 green and 4 red, and 8 marks the bright half, so yellow is 4
// + 2 + 8 = 14.
TEST(SnapshotColours, NearestOfTheSixteen) {
  const struct {
    int r, g, b, colour;
  } rgb[] = {
      {0, 0, 0, 0},        {255, 255, 255, 15}, {205, 0, 0, 4},     {255, 0, 0, 12},
      {0, 0, 238, 1},      {92, 92, 255, 9},    {127, 127, 127, 8}, {229, 229, 229, 7},
      {205, 205, 0, 6},    {255, 255, 0, 14},   {0, 255, 255, 11},  {0, 205, 205, 3},
      {250, 10, 240, 13},  {10, 200, 30, 2},    {0, 255, 0, 10},    {180, 0, 170, 5},
  };
  for (const auto& c : rgb) {
    EXPECT_EQ(NearestColour(c.r, c.g, c.b), c.colour) << c.r << "," << c.g << "," << c.b;
  }
  // The first sixteen of the 256 are the ANSI colours, red before blue.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // Converting swaps the red and blue bits and keeps the bright one: 3 becomes 6, 11 becomes 14,
  // while 2 and 5 stay.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColourOf256(i), ansi[i]) << i;
  // From 16 to 231 the index is 16 + 36r + 6g + b with levels 0 to 5: 196 is r = 5, bright red,
  // and 124 is r = 3, plain red. Greys start at 232. An index outside 0 to 255 gives the default
  // 7.
  const struct {
    int index, colour;
  } cube[] = {{16, 0},  {231, 15}, {196, 12}, {124, 4}, {46, 10}, {21, 1},  {226, 14},
              {232, 0}, {244, 8},  {250, 7},  {-1, 7},  {256, 7}};
  for (const auto& c : cube) EXPECT_EQ(ColourOf256(c.index), c.colour) << c.index;
}

// Rows come before columns, but the cursor's x before its y. The braces build the string from a
// list of characters, so zero bytes are kept.
std::string VcsaHeader(int rows, int columns, int x = 0, int y = 0) {
  return {static_cast<char>(rows), static_cast<char>(columns), static_cast<char>(x), static_cast<char>(y)};
}

TEST(SnapshotVcsa, CharactersAndAttributesOfTheConsole) {
  std::string vcsa = VcsaHeader(2, 3, 1, 1);
  // Each cell is a character byte and an attribute byte, row by row. The attribute's high half is
  // the background and its low half the foreground: 0x1F is 15 on 1.
  const unsigned char cells[] = {'a', 0x07, 0xDA, 0x1F, 0x10, 0x70, 'x', 0x4E, ' ', 0x00, 0xB0, 0xF1};
  // The length is passed because one attribute is 0x00, which would end a C string early.
  vcsa.append(reinterpret_cast<const char*>(cells), sizeof cells);
  const auto caller = ParseVcsa(vcsa, std::nullopt);
  ASSERT_TRUE(caller.has_value());
  EXPECT_EQ(caller->cursorX, 1);
  EXPECT_EQ(caller->cursorY, 1);
  const screen::ScreenBuffer* s = &caller->cells;
  ASSERT_EQ(s->Width(), 3);
  ASSERT_EQ(s->Height(), 2);
  EXPECT_EQ(s->At(0, 0), (Cell{.ch = 'a', .attr = MakeAttr(7, 0)}));
  EXPECT_EQ(s->At(1, 0), (Cell{.ch = 0xDA, .attr = MakeAttr(15, 1)}));
  EXPECT_EQ(s->At(2, 0), (Cell{.ch = 0x10, .attr = MakeAttr(0, 7)}));
  EXPECT_EQ(s->At(0, 1), (Cell{.ch = 'x', .attr = MakeAttr(14, 4)}));
  EXPECT_EQ(s->At(2, 1), (Cell{.ch = 0xB0, .attr = MakeAttr(1, 15)}));

  // With /dev/vcsu the characters come from there (the font need not be code page 437).
  std::string unicode;
  // One 32-bit value per cell, low byte first and without a header: U+2500 becomes 00 25 00 00.
  for (char32_t c : {U'A', U'\u2500', U'\u20AC', U'\u001B', U' ', U'\u00E9'}) {
    for (int byte = 0; byte < 4; ++byte) unicode += static_cast<char>((c >> (8 * byte)) & 0xFF);
  }
  // Only the characters are replaced; the attributes still come from the first argument, so column
  // 1 stays 15 on 1 while its byte changes from 0xDA to 0xC4.
  const auto withUnicode = ParseVcsa(vcsa, unicode);
  ASSERT_TRUE(withUnicode.has_value());
  const screen::ScreenBuffer* u = &withUnicode->cells;
  EXPECT_EQ(u->At(0, 0), (Cell{.ch = 'A', .attr = MakeAttr(7, 0)}));
  EXPECT_EQ(u->At(1, 0), (Cell{.ch = 0xC4, .attr = MakeAttr(15, 1)}));
  EXPECT_EQ(u->At(2, 0), (Cell{.ch = ' ', .attr = MakeAttr(0, 7), .wide = U'\u20AC'}));
  EXPECT_EQ(u->At(0, 1), (Cell{.ch = '?', .attr = MakeAttr(14, 4)}));  // an ESC on the console
  EXPECT_EQ(u->At(2, 1), (Cell{.ch = 0x82, .attr = MakeAttr(1, 15)}));
}

TEST(SnapshotVcsa, MalformedDevicesGiveNoSnapshot) {
  EXPECT_FALSE(ParseVcsa("", std::nullopt).has_value());
  EXPECT_FALSE(ParseVcsa(VcsaHeader(0, 80), std::nullopt).has_value());
  // Two rows of two columns need eight bytes after the header, and only six follow.
  EXPECT_FALSE(ParseVcsa(VcsaHeader(2, 2) + "aabbcc", std::nullopt).has_value());
  // A short /dev/vcsu is ignored, the attributes still count.
  const auto s = ParseVcsa(VcsaHeader(1, 1) + "q\x1E", std::string("\x41\x00", 2));
  // One cell needs four bytes of Unicode and two were given, so the q stays instead of becoming an
  // A.
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->cells.At(0, 0), (Cell{.ch = 'q', .attr = MakeAttr(14, 1)}));
  // A cursor off the screen is put on its edge.
  const auto off = ParseVcsa(VcsaHeader(1, 2, 9, 9) + "a\x07" "b\x07", std::nullopt);
  ASSERT_TRUE(off.has_value());
  // Position 9,9 on a screen of two columns and one row becomes 1,0, the last valid column and
  // row.
  EXPECT_EQ(off->cursorX, 1);
  EXPECT_EQ(off->cursorY, 0);
}

// The path may itself contain spaces, so the last two fields are the cursor and what stands before
// them is the path. An empty path, a missing, negative or non-numeric position, or one too large
// for 32 bits gives nothing.
TEST(SnapshotPane, WhatTmuxSaysOfThePane) {
  const struct {
    std::string line;
    std::optional<PaneInfo> info;
  } cases[] = {
      {"/dev/pts/3 8 20", PaneInfo{"/dev/pts/3", 8, 20}},
      {"/dev/pts/12 0 0", PaneInfo{"/dev/pts/12", 0, 0}},
      {"/tmp/a b 4 5", PaneInfo{"/tmp/a b", 4, 5}},
      {"", std::nullopt},            {"/dev/pts/3", std::nullopt},
      {"/dev/pts/3 8", std::nullopt}, {" 8 20", std::nullopt},
      {"/dev/pts/3 x 20", std::nullopt}, {"/dev/pts/3 8 -1", std::nullopt},
      {"/dev/pts/3 8 99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<PaneInfo> info = ParsePaneInfo(c.line);
    // This must stop the test on a mismatch, since the lines below dereference both optionals.
    ASSERT_EQ(info.has_value(), c.info.has_value()) << c.line;
    if (!info) continue;
    EXPECT_EQ(info->tty, c.info->tty) << c.line;
    EXPECT_EQ(info->cursorX, c.info->cursorX) << c.line;
    EXPECT_EQ(info->cursorY, c.info->cursorY) << c.line;
  }
}

}  // namespace
}  // namespace qx::term::ncurses
