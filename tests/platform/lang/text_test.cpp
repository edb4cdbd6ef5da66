/*
 * Checks the text primitives: comparison, upper case, trimming, search, overwriting and blank
 * texts. Texts are sequences of single bytes in which a zero byte is ordinary data, and positions
 * count from one. Most tests run a table of inputs through one function, while the upper-case ones
 * also go through all 256 byte values.
 */
#include "platform/lang/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/lang/error.h"

namespace qx::lang {
namespace {

// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not on its size.
int Sign(int x) { return (x > 0) - (x < 0); }

TEST(Text, CompareIsBytewiseAndCaseSensitive) {
  // Bytes count as unsigned: 0x81 sorts after z (0x7A), where a signed char would put it before.
  // The explicit length of 3 keeps the zero byte and what follows it in the string.
  const struct {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abc", "abc", 0},  {"abc", "abd", -1},       {"abc", "ab", 1},
      {"ab", "abc", -1},  {"", "", 0},              {"", "a", -1},
      {"a", "B", 1},      {"A", "a", -1},           {"\x81", "z", 1},
      {"a ", "a", 1},     {std::string("a\0b", 3), std::string("a\0c", 3), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(Compare(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(Compare(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(Text, UpperCasesAsciiAndAccentedSmallLetters) {
  const struct {
    unsigned char in, out;
  } cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'0', '0'},   {'{', '{'},   {'`', '`'},
      {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92},
      {0x94, 0x99}, {0x9B, 0x9D}, {0xA4, 0xA5}, {0xA0, 0xB5}, {0xC6, 0xC7}, {0xEC, 0xED},
      {0xE7, 0xE8}, {0xD0, 0xD1},
      // no capital in the code page, or not a letter
      {0x98, 0x98}, {0xE1, 0xE1}, {0xD5, 0xD5}, {0xE6, 0xE6}, {0xB0, 0xB0}, {0x9A, 0x9A},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperChar(c.in), c.out) << int(c.in);
}

TEST(Text, UpperCaseIsIdempotentOverAllBytes) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int c = 0; c < 256; ++c) {
    const unsigned char up = UpperChar(static_cast<unsigned char>(c));
    EXPECT_EQ(UpperChar(up), up) << c;
  }
}

TEST(Text, UpperCaseKeepsLengthAndOtherBytes) {
  EXPECT_EQ(UpperCase("Digitron 2\x81 "), "DIGITRON 2\x9A ");
  EXPECT_EQ(UpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
  EXPECT_EQ(UpperCase(""), "");
}

// Names are matched as their upper-cased texts are: every pair of bytes agrees with
// UpperCase, and texts of other lengths never match.
TEST(Text, SameUpperCaseAgreesWithUpperCase) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string x(1, static_cast<char>(a)), y(1, static_cast<char>(b));
      // ASSERT stops at the first wrong pair instead of reporting up to 65536 of them.
      ASSERT_EQ(SameUpperCase(x, y), UpperCase(x) == UpperCase(y)) << a << " " << b;
    }
  }
  EXPECT_TRUE(SameUpperCase("pctBackground", "PCTBACKGROUND"));
  EXPECT_TRUE(SameUpperCase("m\x81", "M\x9A"));
  EXPECT_TRUE(SameUpperCase("", ""));
  EXPECT_FALSE(SameUpperCase("vscHelp", "vscHel"));
  EXPECT_FALSE(SameUpperCase("hscHelp", "vscHelp"));
  EXPECT_FALSE(SameUpperCase(std::string("a\0b", 3), "a"));
}

TEST(Text, TrimRemovesBlanksOnly) {
  // Only the space character goes; a tab or line end stays and also shields the spaces behind it.
  const struct {
    std::string in, left, right, both;
  } cases[] = {
      {"  ab c  ", "ab c  ", "  ab c", "ab c"},
      {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
      {" \r\n ", "\r\n ", " \r\n", "\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimLeft(c.in), c.left) << '[' << c.in << ']';
    EXPECT_EQ(TrimRight(c.in), c.right) << '[' << c.in << ']';
    EXPECT_EQ(Trim(c.in), c.both) << '[' << c.in << ']';
  }
}

TEST(Text, SearchGivesOneBasedPositions) {
  // 0 means not found. An empty needle is found at the start position itself, up to one past the
  // end: in abc, start 4 gives 4 and start 5 gives 0.
  const struct {
    std::string hay, needle;
    int start, expected;
  } cases[] = {
      {"1.5", ".", 1, 2},     {"1,5", ".", 1, 0},  {"abcabc", "bc", 1, 2},
      {"abcabc", "bc", 2, 2}, {"abcabc", "bc", 3, 5}, {"abcabc", "bc", 6, 0},
      {"abc", "", 1, 1},      {"abc", "", 3, 3},   {"abc", "", 4, 4},
      {"abc", "", 5, 0},      {"", "", 1, 1},      {"", "a", 1, 0},
      {"abc", "abcd", 1, 0},  {"aB", "b", 1, 0},   {"x\x11y\x10", "\x10", 1, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Search(c.hay, c.needle, c.start), c.expected)
        << c.hay << " / " << c.needle << " from " << c.start;
}

TEST(Text, OverwriteNeverChangesTheLength) {
  // What does not fit is dropped: at position 5 of abcdef there is room for two characters, so XYZ
  // leaves abcdXY. A position past the end changes nothing.
  const struct {
    std::string s;
    int position;
    std::string with, expected;
  } cases[] = {
      {"1.5", 2, ",", "1,5"},   {"abcdef", 1, "XY", "XYcdef"}, {"abcdef", 5, "XYZ", "abcdXY"},
      {"abc", 3, "", "abc"},    {"abc", 4, "X", "abc"},        {"abc", 9, "X", "abc"},
      {"", 1, "X", ""},         {"abc", 1, "WXYZ", "WXY"},
  };
  // Copied by value because Overwrite changes its first argument and the table is const.
  for (auto c : cases) {
    Overwrite(c.s, c.position, c.with);
    EXPECT_EQ(c.s, c.expected) << c.position << " " << c.with;
  }
}

TEST(Text, SpacesMakesBlankTexts) {
  for (int n : {0, 1, 80, 300}) {
    const Text s = Spaces(n);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(s.find_first_not_of(' '), Text::npos);
  }
}

// Below the first position is an error, unlike past the end, where Search gives 0 and Overwrite
// does nothing.
TEST(Text, PositionsBeforeTheFirstAreRefused) {
  Text s = "abc";
  const auto expect_illegal = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::IllegalFunctionCall);
    }
  };
  expect_illegal([&] { Search(s, "a", 0); });
  expect_illegal([&] { Overwrite(s, 0, "x"); });
  expect_illegal([&] { Spaces(-1); });
  // The refused Overwrite must leave the text as it was.
  EXPECT_EQ(s, "abc");
}

}  // namespace
}  // namespace qx::lang
