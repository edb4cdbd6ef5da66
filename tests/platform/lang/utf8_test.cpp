// UTF-8 text by columns: what each character takes on the terminal, simple case folding,
// and lines cut to a range of columns, where a wide character is never cut in half.
#include "platform/lang/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::lang::utf8 {
namespace {

TEST(Utf8, CharactersAndTheirColumns) {
  const struct {
    const char* what;
    std::string text;
    std::u32string characters;
    int columns;
  } cases[] = {
      {"ASCII", "abc", U"abc", 3},
      {"accents, precomposed", "caf\xC3\xA9", U"caf\u00E9", 4},
      {"a combining mark takes no column", "e\xCC\x81", U"e\u0301", 1},
      {"CJK takes two", "\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587", 4},
      {"fullwidth letters take two", "\xEF\xBC\xA1", U"\uFF21", 2},
      {"a stray continuation byte is U+FFFD", "a\x80" "b", U"a\uFFFD" "b", 3},
      {"a cut sequence is U+FFFD, then the next byte", "\xE4\xB8" "a", U"\uFFFD\uFFFD" "a", 3},
      {"an overlong form is not a character", "\xC0\xAF", U"\uFFFD\uFFFD", 2},
      {"a surrogate's bytes are not a character", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", 3},
      {"a C1 control shows as U+FFFD", "\xC2\x9B", U"\u009B", 1},
      {"an unassigned code point shows as U+FFFD", "\xCD\xB8", U"\u0378", 1},
      {"C0 bytes keep one column (drawn as their glyphs)", "\x11" "a\x10", U"\x11" "a\x10", 3},
      {"a format character is not drawn", "a\xE2\x80\x8B" "b", U"a\u200Bb", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::u32string got;
    for (std::size_t pos = 0; pos < c.text.size();) got += Next(c.text, pos);
    EXPECT_EQ(got, c.characters);
    EXPECT_EQ(Columns(c.text), c.columns);
  }
  EXPECT_EQ(Shown(U'\u009B'), kReplacement);
  EXPECT_EQ(Shown(U'\u0378'), kReplacement);
  EXPECT_EQ(Shown(U'\u200B'), 0u);
  EXPECT_EQ(Shown(U'\u00E9'), U'\u00E9');
}

TEST(Utf8, EncodingEachLengthAndWhatIsNoCharacter) {
  const struct {
    char32_t c;
    std::string utf8;
  } cases[] = {
      {U'\u007F', "\x7F"},           {U'\u0080', "\xC2\x80"},
      {U'\u07FF', "\xDF\xBF"},       {U'\u0800', "\xE0\xA0\x80"},
      {U'\uFFFD', "\xEF\xBF\xBD"},   {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    Append(out, c.c);
    EXPECT_EQ(out, "x" + c.utf8) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(Utf8, SimpleCaseFolding) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Contents", "contents"},
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},                       // ÉTÉ -> été
      {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83"},                         // ΣΣ -> σσ
      {"\xCF\x82", "\xCF\x83"},                                         // final ς -> σ
      {"\xC3\x9F", "\xC3\x9F"},                                         // ß stays: one to one
      {"\xE1\xBA\x9E", "\xC3\x9F"},                                     // ẞ -> ß
      {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},         // МИР -> мир
      {"\xEF\xBC\xA1", "\xEF\xBD\x81"},                                 // Ａ -> ａ
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},                                 // no case
      {"\xC4\xB0", "i"},                                                // İ: its lower case
  };
  for (const auto& c : cases) EXPECT_EQ(Fold(c.text), c.folded) << c.text;
  EXPECT_EQ(Fold(std::string("K\xE2\x84\xAA")), "kk");               // K and the Kelvin sign
}

// The forms of a folded character are every character that folds to it: what a
// case-blind search must take for it, whatever their lengths in bytes.
TEST(Utf8, CaseFormsAreWhatFoldsToTheCharacter) {
  const struct {
    char32_t folded;
    std::u32string forms;
  } cases[] = {
      {U'k', U"Kk\u212A"},                    // and the Kelvin sign
      {U'\u00E5', U"\u00C5\u00E5\u212B"},    // å: Å and the Angstrom sign
      {U'\u03C3', U"\u03A3\u03C2\u03C3"},    // σ: Σ and final ς
      {U'\u00DF', U"\u00DF\u1E9E"},           // ß and ẞ
      {U'i', U"Ii\u0130"},                    // İ folds as its lower case
      {U'\u4E2D', U"\u4E2D"},                 // no case
      {U'7', U"7"},
  };
  for (const auto& c : cases) EXPECT_EQ(CaseForms(c.folded), c.forms) << std::hex << static_cast<unsigned>(c.folded);
  // Every character's fold has it among its forms.
  for (char32_t c = 0; c < 0x20000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::u32string forms = CaseForms(Fold(c));
    ASSERT_NE(forms.find(c), std::u32string::npos) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Utf8, CapitalsOfAnyScript) {
  for (const char32_t c : {U'A', U'\u00C9', U'\u0391', U'\u03A3', U'\u0416', U'\u01C5', U'\u212A', U'\u1E9E', U'\u0130'})
    EXPECT_TRUE(IsCapital(c)) << std::hex << static_cast<unsigned>(c);
  // Small letters, the final sigma and the long s among them, and what has no case.
  for (const char32_t c : {U'a', U'\u00E9', U'\u03C2', U'\u017F', U'\u00DF', U'\u0436', U'\u4E2D', U'7', U'\u0301'})
    EXPECT_FALSE(IsCapital(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(Utf8, ColumnSliceNeverCutsAWideCharacterInHalf) {
  // "a中b" takes columns 1, 2-3, 4; "e" + combining acute takes one.
  const std::string line = "a\xE4\xB8\xAD" "be\xCC\x81" "z";
  const struct {
    int left, width;
    std::string shown;
  } cases[] = {
      {1, 6, "a\xE4\xB8\xAD" "be\xCC\x81" "z"},
      {1, 2, "a "},                              // right half cut off: a blank
      {1, 3, "a\xE4\xB8\xAD"},
      {3, 2, " b"},                              // left half cut off: a blank
      {2, 2, "\xE4\xB8\xAD"},
      {5, 1, "e\xCC\x81"},                       // the mark stays with its base
      {6, 4, "z   "},                            // padded to the width
      {9, 3, "   "},
      {1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "+" + std::to_string(c.width));
    const std::string slice = ColumnSlice(line, c.left, c.width);
    EXPECT_EQ(slice, c.shown);
    EXPECT_EQ(Columns(slice), c.width);
  }
  const struct {
    int column;
    std::size_t byte;
  } columns[] = {{1, 0}, {2, 1}, {3, 1}, {4, 4}, {5, 5}, {6, 8}, {7, 9}, {0, 0}};
  for (const auto& c : columns) EXPECT_EQ(ByteOfColumn(line, c.column), c.byte) << c.column;
}

// What the tool prints of a UTF-8 help file: what the screen shows, never a control byte.
TEST(Utf8, PrintableAsTheScreenShowsIt) {
  const struct {
    const char* what;
    std::string text, printed;
  } cases[] = {
      {"text as it is", "Caf\xC3\xA9 \xE4\xB8\xAD", "Caf\u00E9 \u4E2D"},
      {"combining marks stay", "e\xCC\x81", "e\u0301"},
      {"C0 bytes as their glyphs", std::string("\x11" "a\x10\x1B[2J\t\0", 9), "\u25C4" "a\u25BA\u2190[2J\u25CB "},
      {"DEL as its glyph", "\x7F", "\u2302"},
      {"a C1 control as U+FFFD", "\xC2\x9B" "1m", "\uFFFD" "1m"},
      {"invalid bytes as U+FFFD", "\xFF\xE4\xB8", "\uFFFD\uFFFD\uFFFD"},
      {"a format character is not drawn", "a\xE2\x80\x8B" "b", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.what;
}

}  // namespace
}  // namespace qx::lang::utf8
