/*
 * Checks how texts are ordered under the process's LC_COLLATE locale, both by direct comparison
 * and by keys built in advance. The locale is process-wide state: a test sets it, calls
 * LoadCollation to bring the weights in line with it, and then compares. Code page texts and UTF-8
 * texts have separate functions, and for both the keys must give the same sign as the comparison.
 * The last tests need no locale, as they check name recognition, the character mapping and weights
 * built from an order given by the test.
 */
#include "platform/lang/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/lang/text.h"
#include "support/compiled_locale.h"

namespace qx::lang {
namespace {

// Reduces a comparison result to -1, 0 or 1, so that tests depend on its sign and not its size.
int Sign(int x) { return (x > 0) - (x < 0); }

// Restores the process's collation locale and weights after each test.
class Collation : public ::testing::Test {
 protected:
  // A null name queries the locale without changing it. The result is copied into a string because
  // a later setlocale may overwrite the buffer it points to.
  void SetUp() override { saved_ = std::setlocale(LC_COLLATE, nullptr); }
  void TearDown() override {
    // The locale goes back first, since LoadCollation has to see the restored one; otherwise later
    // tests would run with this test's weights.
    std::setlocale(LC_COLLATE, saved_.c_str());
    LoadCollation();
  }
  std::string saved_;
};

std::vector<std::string> Sorted(std::vector<std::string> items) {
  // The sort is stable, so texts that collate equal keep the order they were given in.
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return Collate(a, b) < 0; });
  return items;
}

TEST_F(Collation, PlainLocalesCompareAfterUpperCasing) {
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(std::setlocale(LC_COLLATE, name), nullptr);
    LoadCollation();
    EXPECT_EQ(Sorted({"beta", "Alpha", "gamma"}),
              (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Sorted({"index", "Help", "contents", "Zebra"}),
              (std::vector<std::string>{"contents", "Help", "index", "Zebra"}));
    // Upper-casing decides these: "_" (0x5F) comes after "A" (0x41) although it is below "a"
    // (0x61), and the two u-umlauts, 0x81 and 0x9A, become equal. In "a b" the blank is below the
    // B of "ab".
    const struct {
      std::string a, b;
      int sign;
    } cases[] = {
        {"abc", "ABC", 0}, {"abc", "ABD", -1}, {"ab", "abc", -1}, {"\x81", "\x9A", 0},
        {"Z", "a", 1},     {"", "", 0},        {"_", "a", 1},     {"a b", "ab", -1},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(Sign(Collate(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
      // Swapping the texts must flip the sign, and equal texts must stay equal.
      EXPECT_EQ(Sign(Collate(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
  }
}

TEST_F(Collation, ACollatingLocaleOrdersByItsOwnTable) {
  // Ready has to come before setlocale, which finds the built locale through LOCPATH.
  ASSERT_TRUE(support::CompiledLocale::Ready());
  ASSERT_NE(std::setlocale(LC_COLLATE, support::CompiledLocale::kName), nullptr);
  LoadCollation();
  // Case first by letter, then small before capital; u-umlaut among the u's, not after z
  // as its byte (0x81) or its capital's (0x9A) would put it.
  EXPECT_EQ(Sorted({"zebra", "\x81" "ber", "Beta", "alpha", "Uber", "beta", "Alpha", "gamma"}),
            (std::vector<std::string>{"alpha", "Alpha", "beta", "Beta", "gamma", "Uber",
                                      "\x81" "ber", "zebra"}));
  EXPECT_LT(Collate("\x81", "v"), 0);
  EXPECT_GT(Collate("\x81", "u"), 0);
  EXPECT_LT(Collate("ab", "abc"), 0);
  EXPECT_EQ(Collate("abc", "abc"), 0);
}

// Keys compare as their texts collate, in a plain locale and in one with a table of its
// own: texts of every byte, prefixes of each other and texts that only collate equal.
TEST_F(Collation, KeysCompareAsTheirTextsCollate) {
  ASSERT_TRUE(support::CompiledLocale::Ready());
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(5);
  std::vector<std::string> texts = {"", "a", "A", "ab", "abc", "ABD", "\x81" "ber", "\x9A" "ber", "Uber", "\xFF"};
  for (int k = 0; k < 150; ++k) {
    std::string t(random() % 6, ' ');
    // Odd rounds draw from eight characters, which makes shared beginnings and texts differing in
    // case likely; even rounds take any byte, zero included.
    for (char& c : t) c = static_cast<char>(k % 2 ? "aAbB\x81\x9Au "[random() % 8] : static_cast<char>(random()));
    texts.push_back(t);
  }
  for (const char* name : {"C", support::CompiledLocale::kName}) {
    SCOPED_TRACE(name);
    ASSERT_NE(std::setlocale(LC_COLLATE, name), nullptr);
    LoadCollation();
    const auto key = [](const std::string& s) {
      // The key is appended to a string that already holds something, to show that earlier
      // contents survive; those four bytes are cut off before keys are compared.
      std::string k = "kept";
      AppendCollationKey(s, k);
      EXPECT_EQ(k.substr(0, 4), "kept");
      return k.substr(4);
    };
    // All ordered pairs of the 160 texts are tried, each text with itself included, and the first
    // mismatch ends the test.
    for (const std::string& a : texts)
      for (const std::string& b : texts)
        ASSERT_EQ(Sign(Compare(key(a), key(b))), Sign(Collate(a, b))) << a << " vs " << b;
  }
}

// The same for UTF-8 texts: characters of one to four bytes, accented and not.
TEST_F(Collation, UTF8KeysCompareAsTheirTextsCollate) {
  ASSERT_TRUE(support::CompiledLocale::Ready());
  std::mt19937 random(7);
  const char* pieces[] = {"a", "A", "b", "\xC3\xA9", "\xC3\x89", "e", "E", " ", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "z"};
  std::vector<std::string> texts = {"", "a", "ab", "\xC3\xA9t\xC3\xA9", "\xC3\x89TAT", "ete"};
  for (int k = 0; k < 150; ++k) {
    std::string t;
    // Joining zero to four whole characters keeps the text valid UTF-8, which picking single bytes
    // would not.
    for (int n = static_cast<int>(random() % 5); n > 0; --n) t += pieces[random() % std::size(pieces)];
    texts.push_back(t);
  }
  for (const char* name : {"C.UTF-8", support::CompiledLocale::kName}) {
    SCOPED_TRACE(name);
    ASSERT_NE(std::setlocale(LC_COLLATE, name), nullptr);
    LoadCollation();
    const auto key = [](const std::string& s) {
      std::string k = "kept";
      AppendCollationKeyUtf8(s, k);
      EXPECT_EQ(k.substr(0, 4), "kept");
      return k.substr(4);
    };
    for (const std::string& a : texts)
      for (const std::string& b : texts)
        ASSERT_EQ(Sign(Compare(key(a), key(b))), Sign(CollateUtf8(a, b)))
            << a << " vs " << b;
  }
}

TEST(CollationNames, PlainLocalesAreRecognised) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"C", true},           {"POSIX", true},        {"C.UTF-8", true},  {"C.utf8", true},
      {"en_US.UTF-8", false}, {"de_DE@euro", false}, {"C.ISO-8859-1", false}, {"", false},
  };
  // The name alone decides: both spellings of the UTF-8 variant of C are plain, but C with another
  // character set is not, nor is an empty name.
  for (const auto& c : cases) EXPECT_EQ(IsPlainCollation(c.name), c.plain) << c.name;
}

TEST(CollationTable, MapsCodePage850ToUnicode) {
  const struct {
    unsigned char byte;
    char32_t ch;
  } cases[] = {
      {'A', U'A'},        {0x00, U'\0'},       {0x7F, U'\x7F'},    {0x80, U'\u00C7'},
      {0x81, U'\u00FC'},  {0x9A, U'\u00DC'},   {0x9F, U'\u0192'},  {0xB0, U'\u2591'},
      {0xD5, U'\u0131'},  {0xE1, U'\u00DF'},   {0xF2, U'\u2017'},  {0xFF, U'\u00A0'},
  };
  // Up to 0x7F the samples map to the same number; above that the code page's own assignments
  // apply. The cast makes a failure print the byte as a number.
  for (const auto& c : cases) EXPECT_EQ(Cp850ToUnicode(c.byte), c.ch) << int(c.byte);
}

TEST(CollationTable, WeightsFollowTheOrderAndBreakTiesByByte) {
  // An order that sees letters case-blind and puts u-umlaut with u: ties remain for the
  // table to break.
  const auto fold = [](char32_t c) -> char32_t {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c == U'\u00FC' || c == U'\u00DC') return U'U';
    return c;
  };
  // The order is asked about Unicode characters, while the weights are indexed by code page 850
  // byte, so w[0x81] is the weight of U+00FC.
  const CollationWeights w =
      WeightsFromOrder([&](char32_t x, char32_t y) { return fold(x) < fold(y); });
  EXPECT_LT(w['A'], w['a']);
  EXPECT_LT(w['a'], w['B']);
  // U, u, 0x81 and 0x9A all fold to U, so their byte values 0x55, 0x75, 0x81 and 0x9A settle the
  // order.
  EXPECT_LT(w['U'], w['u']);
  EXPECT_LT(w['u'], w[0x81]);  // u-umlaut sits right among the u's ...
  EXPECT_LT(w[0x81], w[0x9A]);
  EXPECT_LT(w[0x9A], w['V']);  // ... before v
  std::vector<int> all(w.begin(), w.end());
  // After sorting, equal weights would be neighbours, which is what adjacent_find looks for.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "weights not distinct";
  // These texts differ in their first character alone, where the tie broken by byte puts 0x81
  // after u.
  EXPECT_EQ(Sign(CompareByWeights(w, "\x81" "ber", "uber")), 1);
  EXPECT_EQ(Sign(CompareByWeights(w, "\x81" "ber", "Va")), -1);
  EXPECT_EQ(Sign(CompareByWeights(w, "ab", "a")), 1);
}

}  // namespace
}  // namespace qx::lang
