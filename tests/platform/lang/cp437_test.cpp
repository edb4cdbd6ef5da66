/*
 * Checks the mapping between the 256 byte values and Unicode in both directions. A table of chosen
 * pairs pins single glyphs, while loops over the byte range check what must hold for the mapping
 * as a whole. The reverse map is tested by a round trip through the forward one, so a glyph that
 * is wrong but unique would pass there and needs the table to be noticed.
 */
#include "platform/lang/cp437.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

#include "support/utf8_ctype.h"

namespace qx::lang {
namespace {

TEST(Cp437, KnownGlyphs) {
  const struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
      {0x10, U'\u25BA'}, {0x11, U'\u25C4'}, {0x18, U'\u2191'}, {0x19, U'\u2193'},
      {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0x1E, U'\u25B2'}, {0x1F, U'\u25BC'},
      {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9E, U'\u20A7'}, {0xA8, U'\u00BF'},
      {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'}, {0xB3, U'\u2502'},
      {0xBA, U'\u2551'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC4, U'\u2500'},
      {0xC5, U'\u253C'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xD9, U'\u2518'},
      {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'},
      {0xE3, U'\u03C0'}, {0xF8, U'\u00B0'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte)), c.glyph) << std::hex << c.byte;
  }
}

// Under a UTF-8 locale, so that the width check sees what the terminal would.
class Cp437Locale : public support::Utf8CtypeTest {};

TEST_F(Cp437Locale, EveryByteIsOnePrintableCellAndNoControlCharacter) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t g = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "byte " << b;
    EXPECT_EQ(::wcwidth(static_cast<wchar_t>(g)), 1) << "byte " << b;
    // Bytes 0x00 and 0x20 both show as a blank, so byte 0 stays out of the set; otherwise 0x20
    // would count as a repeat.
    if (b != 0) {
      EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " repeats a glyph";
    }
  }
}

TEST(Cp437, ReverseMapFindsEveryByteButKeepsBlankAt0x20) {
  // Starts at 1 because byte 0 cannot make the round trip: its blank comes back as 0x20.
  for (int b = 1; b < 256; ++b) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // euro sign: not in the code page
  // Byte 0x1B shows as the arrow U+2190, so the escape character itself has no byte.
  EXPECT_FALSE(UnicodeToCp437(U'\u001B').has_value());
  EXPECT_FALSE(UnicodeToCp437(U'\u0000').has_value());
}

TEST(Cp437, Utf8OfBytesAndCharacters) {
  // The literal is split after \x10 because a hex escape takes in every hex digit that follows,
  // and the A would become part of it.
  EXPECT_EQ(Cp437ToUtf8("\x10" "A\x11\x0D\x1B"), "\u25BA" "A" "\u25C4\u266A\u2190");
  // The length 3 keeps the leading NUL, at which a plain C string would end.
  EXPECT_EQ(Cp437ToUtf8(std::string("\0\x7F\xDB", 3)), " \u2302\u2588");
}

}  // namespace
}  // namespace qx::lang
