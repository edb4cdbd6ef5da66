/*
 * Checks how one character becomes something a terminal can draw, given whether the locale can
 * show it. A showable character passes through unchanged; otherwise the result is either a
 * line-drawing letter in acs or a plain ASCII look-alike in character. The last test runs all 256
 * code page bytes through the second path.
 */
#include "platform/term/ncurses/glyphs.h"

#include <gtest/gtest.h>

#include "platform/lang/cp437.h"

namespace qx::term::ncurses {
namespace {

TEST(Glyphs, ShownCharactersStayAsTheyAre) {
  for (char32_t c : {U'A', U'\u2500', U'\u00E9', U'\u25BA', U'\u4E2D'}) {
    const Glyph g = ChooseGlyph(c, true);
    EXPECT_EQ(g.character, c);
    EXPECT_EQ(g.acs, 0);
  }
  // Control characters never pass, whatever the caller believes.
  for (char32_t c : {U'\u0007', U'\u001B', U'\u007F', U'\u009B'}) {
    EXPECT_EQ(ChooseGlyph(c, true).character, U'?') << static_cast<unsigned>(c);
  }
}

// Single and double lines share a letter: U+2500 and U+2550 both give 'q', so the difference
// between them is lost in this fallback.
TEST(Glyphs, LineDrawingWhereTheLocaleCannotShowTheGlyph) {
  const struct {
    char32_t c;
    char acs;
  } cases[] = {
      {U'\u2500', 'q'}, {U'\u2550', 'q'}, {U'\u2502', 'x'}, {U'\u2551', 'x'}, {U'\u250C', 'l'},
      {U'\u2554', 'l'}, {U'\u2510', 'k'}, {U'\u2557', 'k'}, {U'\u2514', 'm'}, {U'\u255A', 'm'},
      {U'\u2518', 'j'}, {U'\u255D', 'j'}, {U'\u251C', 't'}, {U'\u2524', 'u'}, {U'\u252C', 'w'},
      {U'\u2534', 'v'}, {U'\u253C', 'n'}, {U'\u256C', 'n'}, {U'\u2591', 'h'}, {U'\u2592', 'a'},
      {U'\u2588', '0'}, {U'\u25BA', '+'}, {U'\u25C4', ','}, {U'\u2191', '-'}, {U'\u2193', '.'},
      {U'\u00B0', 'f'}, {U'\u00B1', 'g'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseGlyph(c.c, false).acs, c.acs) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(Glyphs, EveryByteHasAFallbackThatIsNoControlCharacter) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = lang::Cp437ToUnicode(static_cast<std::uint8_t>(b));
    const Glyph g = ChooseGlyph(c, false);
    // A glyph carries one form or the other: with acs set, character must be 0, and the ASCII
    // range checks below do not apply.
    if (g.acs != 0) {
      EXPECT_EQ(g.character, 0u) << b;
      continue;
    }
    EXPECT_GE(g.character, 0x20u) << b;
    EXPECT_LT(g.character, 0x7Fu) << b;
    // Only '?' and the inverted question mark become '?': every other byte has a look-alike.
    if (b != '?' && b != 0xA8) {
      EXPECT_NE(g.character, U'?') << b;
    }
  }
  EXPECT_EQ(ChooseGlyph(U'\u00E9', false).character, U'e');
  // No look-alike exists for this one, so '?' is the last resort.
  EXPECT_EQ(ChooseGlyph(U'\u4E2D', false).character, U'?');
}

}  // namespace
}  // namespace qx::term::ncurses
