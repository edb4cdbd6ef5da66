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

// UTF-8 text is compared by characters, folded by Unicode simple case folding unless
// the query holds a capital letter of any script; a byte that is no character matches
// only itself, and a match neither starts nor ends inside a character.
TEST(TextQuery, Utf8FoldsByCharacters) {
  const struct {
    const char* what;
    std::string query, line, spans;
  } cases[] = {
      {"small letters find their capitals", "\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9 \xC3\x89T\xC3\x89 \xC3\xA9t\xC3\xA9",
       "[0,5)[6,11)[12,17)"},                                                       // été: Été ÉTÉ été
      {"a capital makes case count", "\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9 \xC3\x89T\xC3\x89 \xC3\xA9t\xC3\xA9", "[0,5)"},
      {"another letter is not a case of it", "\xC3\xA4ngstr", "\xC3\x84ngstr\xC3\xB6m \xC3\xA5ngstr\xC3\xB6m",
       "[0,7)"},                                                                    // ängstr: Ängström, not ångström
      {"Greek capitals", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", "\xCE\x9B\xCE\x8C\xCE\x93\xCE\x9F\xCE\xA3",
       "[0,10)"},                                                                   // λόγος finds ΛΌΓΟΣ
      {"a Greek capital makes case count", "\xCE\x9B\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
       "\xCE\x9B\xCE\x8C\xCE\x93\xCE\x9F\xCE\xA3 \xCE\x9B\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", "[11,21)"},
      {"Cyrillic capitals", "\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0 \xD0\x9C\xD0\xB8\xD1\x80",
       "[0,6)[7,13)"},                                                              // мир: МИР Мир
      {"a Cyrillic capital makes case count", "\xD0\x9C\xD0\xB8\xD1\x80",
       "\xD0\x9C\xD0\x98\xD0\xA0 \xD0\x9C\xD0\xB8\xD1\x80", "[7,13)"},
      {"forms of another length", "kelvin", "\xE2\x84\xAA" "elvin Kelvin", "[0,8)[9,15)"},  // the Kelvin sign
      {"a capital of three bytes folds to two", "\xC3\x9F", "\xE1\xBA\x9E \xC3\x9F", "[0,3)[4,6)"},  // ß: ẞ ß
      {"a combining sequence matches as its characters", "e\xCC\x81", "E\xCC\x81 \xC3\xA9", "[0,3)"},
      {"a precomposed letter is not its sequence", "\xC3\xA9", "e\xCC\x81 \xC3\x89", "[4,6)"},
      {"a base letter matches before its mark", "e", "e\xCC\x81", "[0,1)"},
      {"a byte that is no character matches itself", "\xC3", "a\xC3 b \xC3\xA9", "[1,2)"},
      {"a lone continuation byte", "\xA9", "\xA9 \xC3\xA9", "[0,1)"},
      {"a byte is not the character shown for it", "\xFF", "\xEF\xBF\xBD \xFF", "[4,5)"},
      {"nor the other way round", "\xEF\xBF\xBD", "\xEF\xBF\xBD \xFF", "[0,3)"},
      {"bytes that are none have no case", "\xE9t\xE9", "\xE9T\xE9 \xC3\x89t\xC3\x89", "[0,3)"},
      {"across link marks", "see \xC3\xA9t\xC3\xA9", "See \x11\xC3\x89t\xC3\xA9\x10.", "[0,10)"},
      {"a mark inside a character's bytes parts them", "\xC3\xA9", "\xC3\x11\xA9", ""},
      {"in the query too", "\xC3\x11\xA9", "\xC3\xA9 \xC3\x10\xA9", "[3,6)"},
      {"never from inside a character", "\xA9t", "\xC3\xA9t", ""},
      {"never up to inside one", "a\xC3", "a\xC3\xA9", ""},
      {"a query cut in a character matches the same bytes", "a\xC3", "a\xC3 a", "[0,2)"},
      {"a wide character", "\xE4\xB8\xAD\xE6\x96\x87", "\xE8\xAF\xAD \xE4\xB8\xAD\xE6\x96\x87", "[4,10)"},
  };
  for (const auto& c : cases) {
    const TextQuery query(c.query, lang::Encoding::Utf8);
    EXPECT_EQ(Spans(query.MatchesIn(c.line)), c.spans) << c.what;
  }
  // The same bytes in code page 437 are bytes: the accented capital is É's first byte.
  EXPECT_EQ(Spans(TextQuery("\xC3\xA9").MatchesIn("\xC3\x89 \xC3\xA9")), "[3,5)");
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
