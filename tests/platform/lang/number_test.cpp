/*
 * Checks the conversions between doubles and text in both directions, and the one-decimal format.
 * NumberToText and TextToNumber are tested first with tables, then against each other, by feeding
 * the text of one to the other. These two must ignore the numeric locale while FormatNumber
 * follows it, so the tests that depend on the locale set it for their own scope. Failures are
 * expected as Error exceptions and go through ExpectError.
 */
#include "platform/lang/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/lang/error.h"
#include "support/compiled_locale.h"

namespace qx::lang {
namespace {

// Takes the call as a callable so that it runs inside the try block. Returning normally counts as
// a failure, and an exception of another type passes through to the test framework.
template <class Call>
void ExpectError(ErrorCode code, Call&& call, const std::string& what) {
  try {
    call();
    ADD_FAILURE() << what << ": no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), code) << what << ": " << e.what();
  }
}

TEST(NumberToText, WritesFifteenDigitsAndTheExponentForm) {
  // A blank or a minus takes the first place, and a zero before the point is dropped. The plain
  // form holds at most fifteen digits: 999999999999999 stays plain and 1e15 turns to the exponent.
  // The same goes for decimals: 1e-15 needs fifteen places and stays plain, 1.5e-16 needs
  // seventeen and does not.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {1500.0, " 1500"},
      {-1500.0, "-1500"},
      {12.5, " 12.5"},
      {1234.5678, " 1234.5678"},
      {1.0 / 3.0, " .333333333333333"},
      {2.0 / 3.0, " .666666666666667"},
      {0.1 + 0.2, " .3"},
      {1e14, " 100000000000000"},
      {999999999999999.0, " 999999999999999"},
      {1e15, " 1D+15"},
      {1e-15, " .000000000000001"},
      {1.5e-16, " 1.5D-16"},
      {1e-16, " 1D-16"},
      {1e300, " 1D+300"},
      {99999999.0 * 99999999.0, " 9.9999998D+15"},
      {0.0123456789012345, " 1.23456789012345D-02"},  // e < -15 with a one-digit exponent
      {123456789012345678.0, " 1.23456789012346D+17"},
      {std::numeric_limits<double>::max(), " 1.79769313486232D+308"},
      {-std::numeric_limits<double>::denorm_min(), "-4.94065645841247D-324"},
      // The sixteenth digit is exactly 5 with nothing after it: half up.
      {100000000000000.5, " 100000000000001"},
      // Rounding carries into a new digit and out of the plain range.
      {999999999999999.5, " 1D+15"},
      // Exactly 9.88344746135223499...: rounding a 17-digit form first would give ...224.
      {9.883447461352235, " 9.88344746135223"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << c.text;
}

TEST(NumberToText, BeyondTheRangeIsOverflow) {
  // NaN compares false with everything, so a test against the largest double alone would not catch
  // it.
  for (double v : {std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    ExpectError(ErrorCode::Overflow, [&] { NumberToText(v); }, std::to_string(v));
}

TEST(NumberText, IgnoreTheLocaleDecimalCharacter) {
  // printf and strtod follow LC_NUMERIC; these conversions must not.
  ASSERT_TRUE(support::CompiledLocale::Ready());
  support::ScopedLocale numeric(LC_NUMERIC, support::CompiledLocale::kName);
  // Stops here if the locale was not set, since under a locale with a decimal point the checks
  // below would prove nothing.
  ASSERT_TRUE(numeric.ok());
  EXPECT_EQ(NumberToText(2.5), " 2.5");
  EXPECT_EQ(NumberToText(-1.5e-16), "-1.5D-16");
  EXPECT_EQ(TextToNumber("2.5"), 2.5);
  // The comma ends the number even though it is the decimal character of this locale.
  EXPECT_EQ(TextToNumber("2,5"), 2.0);
  EXPECT_EQ(TextToNumber("1.5D+20"), 1.5e20);
}

TEST(TextToNumber, ReadsTheLongestNumberAtTheStart) {
  // Blanks, tabs and line ends are skipped even between digits, and an exponent without digits is
  // dropped, so 1E+ reads as 1. For &H and &O the value decides the width, not the count of
  // digits: up to FFFF it is taken as a signed 16-bit number, above that as a signed 32-bit one.
  // So 8000 and 0000FFFF give -32768 and -1, while 10000 gives 65536.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1,5", 1.0},
      {"3.9.", 3.9},
      {"1 2", 12.0},
      {"", 0.0},
      {"1D+16", 1e16},
      {"   -12.5", -12.5},
      {"\t1\r\n2 . 5", 12.5},
      {"+7", 7.0},
      {"-.5", -0.5},
      {".25", 0.25},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2d2", 200.0},
      {"2D-1", 0.2},
      {"1E", 1.0},
      {"1E+", 1.0},
      {"1.5E+x", 1.5},
      {"E5", 0.0},
      {"abc", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"12abc", 12.0},
      {"1-2", 1.0},
      {"+-5", 0.0},
      {"9.9999998D+15", 9999999800000000.0},
      {"0.1", 0.1},
      {"9007199254740993", 9007199254740992.0},  // correctly rounded, to even
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-400", 0.0},  // underflow is not an error
      {"&H10", 16.0},
      {"&hff", 255.0},
      {"&H7FFF", 32767.0},
      {"&H8000", -32768.0},
      {"&HFFFF", -1.0},
      {"&H0000FFFF", -1.0},
      {"&H10000", 65536.0},
      {"&H7FFFFFFF", 2147483647.0},
      {"&H80000000", -2147483648.0},
      {"&HFFFFFFFF", -1.0},
      {"&O17", 15.0},
      {"&o177777", -1.0},
      {"&O200000", 65536.0},
      {"&O78", 7.0},
      {"&O8", 0.0},
      {"&H", 0.0},
      {"&X1", 0.0},
      {"&", 0.0},
      {" &H 1 0", 16.0},
      {"&H1G", 1.0},
      {"-&H10", 0.0},
  };
  // The comparison is exact, so a result one step away from the nearest double fails.
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, ReadsAtMost128CharactersAfterLeadingBlanks) {
  const std::string digits = "1" + std::string(200, '0');
  // The limit shows in the values: a 1 and 127 zeros fit, giving 1e127, and a counted tab leaves
  // room for one zero less. After the point and 126 zeros only the 1 of 12 is character 128, hence
  // 1e-127. With 127 blanks between them the 2 is character 129 and is lost; with 126 it is read.
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {digits, 1e127},
      {"     " + digits, 1e127},     // leading blanks do not count
      {"\t" + digits, 1e126},        // a tab is skipped but counted
      {"." + std::string(126, '0') + "12", 1e-127},
      {"1" + std::string(127, ' ') + "2", 1.0},
      {"1" + std::string(126, ' ') + "2", 12.0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << c.text.size();
}

TEST(TextToNumber, BeyondTheRangeIsOverflow) {
  // Both &H100000000 and &O40000000000 are 2 to the power 32, the first value that does not fit in
  // 32 bits. The last two decimal texts lie just above 1.79769313486232D+308, which is still
  // accepted.
  for (const char* text : {"1e309", "-1D+309", "1.8e308", "1e99999999999999", "&H100000000",
                           "&O40000000000", "1.79769313486233D+308", "-1.797693134862321D+308"})
    ExpectError(ErrorCode::Overflow, [&] { TextToNumber(text); }, text);
}

// The text of the largest doubles is rounded up beyond the range, yet it is a number the
// program showed: reading it back must not fail.
TEST(NumberText, LargestDoublesReadBackFromTheirText) {
  const double largest = std::numeric_limits<double>::max();
  // The neighbour just below the largest double has the same fifteen digits, so its text reads
  // back as the largest double and not as itself.
  for (const double value : {largest, -largest, std::nextafter(largest, 0.0)}) {
    const std::string text = NumberToText(value);
    ASSERT_EQ(text.substr(1), "1.79769313486232D+308");
    EXPECT_EQ(TextToNumber(text), value < 0 ? -largest : largest) << text;
    EXPECT_EQ(NumberToText(TextToNumber(text)), text);
  }
}

// What NumberToText writes, TextToNumber reads back to the same fifteen digits.
TEST(NumberText, RoundTripsAcrossTheWholeRange) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20240229);
  for (int i = 0; i < 5000; ++i) {
    // Random bits, not a random number in a range, reach very small and very large exponents and
    // both signs alike.
    const double value = std::bit_cast<double>(random());
    // Infinities and NaN have no text: NumberToText throws for them.
    if (!std::isfinite(value)) continue;
    const std::string text = NumberToText(value);
    // Texts are compared, not values, because fifteen digits do not always single out one double.
    EXPECT_EQ(NumberToText(TextToNumber(text)), text) << value;
  }
}

TEST(FormatNumber, WritesOneRoundedDecimal) {
  // FormatNumber follows LC_NUMERIC, so the expected points hold only with this locale set.
  support::ScopedLocale numeric(LC_NUMERIC, "C");
  // A half goes away from zero, so 0.25 gives .3 and -1.25 gives -1.3. A negative value that
  // rounds to zero loses its sign: -0.01 gives .0.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},       {static_cast<double>(1.5f), "1.5"},
      {0.5, ".5"},        {1.0, "1.0"},
      {0.0, ".0"},        {0.04, ".0"},
      {0.05, ".1"},       // just above 0.05
      {0.25, ".3"},       // exactly half: up
      {0.35, ".3"},       // just below 0.35
      {9.96, "10.0"},     {99.95, "100.0"},     // 99.9500000000000028...
      {-1.25, "-1.3"},    {-0.01, ".0"},
      {123456.75, "123456.8"},
      {1e20, "100000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, "#.#"), c.text) << c.text;
}

TEST(FormatNumber, UsesTheDecimalCharacterOfTheLocale) {
  ASSERT_TRUE(support::CompiledLocale::Ready());
  support::ScopedLocale numeric(LC_NUMERIC, support::CompiledLocale::kName);
  ASSERT_TRUE(numeric.ok());
  EXPECT_EQ(FormatNumber(static_cast<double>(1.5f), "#.#"), "1,5");
  EXPECT_EQ(FormatNumber(0.5, "#.#"), ",5");
  EXPECT_EQ(FormatNumber(-12.25, "#.#"), "-12,3");
}

TEST(FormatNumber, RefusesOtherPatternsAndNonNumbers) {
  // The value is an ordinary one, so the error can come only from the pattern; the next check has
  // it the other way round.
  ExpectError(ErrorCode::IllegalFunctionCall, [] { FormatNumber(1.5, "0.00"); }, "0.00");
  ExpectError(ErrorCode::Overflow,
              [] { FormatNumber(std::numeric_limits<double>::infinity(), "#.#"); }, "inf");
}

}  // namespace
}  // namespace qx::lang
