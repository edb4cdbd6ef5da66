#include "helpfile/text_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lang/text.h"

namespace qx::helpfile {
namespace {

std::string Spans(const std::vector<MatchSpan>& spans) {
  std::string s;
  for (const auto& m : spans) s += "[" + std::to_string(m.begin) + "," + std::to_string(m.end) + ")";
  return s;
}

// The rules of matching, one line at a time: smart case, link marks skipped, bytes as the
// file holds them (tabs are not the spaces they are shown as), overlapping matches, and
// nothing but the line itself.
TEST(TextQuery, MatchingRules) {
  const struct {
    const char* what;
    std::string query, line, spans;
  } cases[] = {
      {"small letters match either case", "valve", "Valve, VALVE and valve", "[0,5)[7,12)[17,22)"},
      {"a capital makes case count", "Valve", "Valve, VALVE and valve", "[0,5)"},
      {"a capital anywhere makes case count", "vALVE", "valve vALVE", "[6,11)"},
      {"digits and signs have no case", "1.5", "1.5 or 1,5", "[0,3)"},
      {"accented small letters match their capitals", "\x84", "\x8E and \x84", "[0,1)[6,7)"},
      {"an accented capital makes case count", "\x8E", "\x8E and \x84", "[0,1)"},
      {"across a start mark", "see keys", "See \x11Keys\x10.", "[0,9)"},
      {"across an end mark", "keys.", "See \x11Keys\x10.", "[5,11)"},
      {"across both marks of a link", "see keys.", "See \x11Keys\x10.", "[0,11)"},
      {"across two links side by side", "ab", "\x11" "a\x10\x11" "b\x10", "[1,5)"},
      {"a link's name alone leaves its marks out", "keys", "See \x11Keys\x10.", "[5,9)"},
      {"marks typed in the query are dropped", "\x11keys\x10", "See \x11Keys\x10.", "[5,9)"},
      {"a tab is not the spaces it is shown as", "a b", "a\tb a b", "[4,7)"},
      {"a tab itself is never typed, text after it matches", "b", "a\tb", "[2,3)"},
      {"overlapping matches each count", "aa", "aaaa", "[0,2)[1,3)[2,4)"},
      {"self-overlapping words", "abab", "ababab", "[0,4)[2,6)"},
      {"a blank counts as typed", "a ", "a a", "[0,2)"},
      {"the whole line", "whole", "whole", "[0,5)"},
      {"longer than the line", "valves", "valve", ""},
      {"a wide line, far to the right",
       "end", std::string(300, '-') + "end", "[300,303)"},
      {"nothing in an empty line", "a", "", ""},
  };
  for (const auto& c : cases) {
    const TextQuery query(c.query);
    EXPECT_EQ(Spans(query.MatchesIn(c.line)), c.spans) << c.what;
  }
}

TEST(TextQuery, AMatchStopsAtTheLineEnd) {
  // Lines are handed over without their ends, but a block of lines holds them: a match
  // may not run on into the next line.
  const std::string block = "end of\r\nline\nend of\rline";
  const TextQuery query("of line");
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(query.MatchEnd(block.data(), i, block.size()), 0u) << i;
  EXPECT_EQ(query.MatchEnd(block.data(), 0, 3), 0u) << "the limit ends the text";
}

TEST(TextQuery, NothingToLookFor) {
  for (const std::string& typed : {std::string(), std::string("\x11\x10"), std::string("a\rb"),
                                  std::string("a\nb")}) {
    const TextQuery query(typed);
    EXPECT_FALSE(query.Matchable());
    EXPECT_TRUE(query.MatchesIn("a\rb a\nb anything").empty());
  }
}

TEST(TextQuery, EveryCapitalPairsWithOneSmallLetter) {
  // The scan compares each byte of the query with its few forms at once: a letter and its
  // capital. No capital may stand for more than one small letter.
  for (int c = 0; c < 256; ++c) {
    int forms = 0;
    for (int b = 0; b < 256; ++b)
      forms += lang::UpperChar(static_cast<unsigned char>(b)) == lang::UpperChar(static_cast<unsigned char>(c));
    EXPECT_LE(forms, 2) << c;
    EXPECT_EQ(IsCapital(static_cast<unsigned char>(c)),
              forms == 2 && lang::UpperChar(static_cast<unsigned char>(c)) == c)
        << c;
  }
}

}  // namespace
}  // namespace qx::helpfile
