/*
 * Runs AllTopicsSearch over small hand-written help files and large random ones, and checks which
 * topics it finds, how many matches each has and which line stands for it. Each search reads
 * through a temporary file's descriptor and is driven by calling Step until it returns false; only
 * then are the results compared. The fixed cases pin down headers, case, link marks, tabs and long
 * lines. The random ones take their expected answer from support::AllTopicsByLines, which is given
 * the same bytes and query.
 */
#include "helpfile/all_topics_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/help_file_text.h"
#include "support/search_model.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::HelpFile;
using support::Link;
using support::TempFile;

// Flattens the results to "name:matches:line|" per topic, so that one string comparison checks
// order, counts and text. The match's place in the line and the cut flag are left out; tests that
// need those look at FoundLine itself.
std::string Show(const std::vector<FoundTopic>& found) {
  std::string s;
  for (const auto& t : found) s += t.name + ":" + std::to_string(t.matches) + ":" + t.firstLine.text + "|";
  return s;
}

// Steps a search to its end and returns what it found. steps receives the number of calls that
// returned true, so the last call is not counted. The file is declared before the search and so
// outlives it.
std::vector<FoundTopic> SearchAll(const std::string& file, const std::string& query, int* steps = nullptr) {
  const TempFile f(file);
  AllTopicsSearch search(f.fd(), query);
  int n = 0;
  while (search.Step()) ++n;
  // A query with nothing to match is not required to read the file, so the progress check is left
  // out for it; FileSize must be right either way.
  if (TextQuery(query).Matchable()) {
    EXPECT_EQ(search.Searched(), static_cast<std::int64_t>(file.size()));
  }
  EXPECT_EQ(search.FileSize(), static_cast<std::int64_t>(file.size()));
  if (steps) *steps = n;
  return search.Found();
}

TEST(AllTopicsSearch, CountsTheMatchesOfEveryTopicInFileOrder) {
  const std::string file = "valve in the preamble\r\n" +
                           HelpFile({{"Valve", {"no match"}},
                                     {"Pump", {"one valve", "\tValve and VALVE", "see " + Link("Valve") + "."}},
                                     {"Gauge", {"", "valves"}}});
  // Pump's four are one in its first line, two in the tabbed line and one inside the link. The
  // preamble's "valve" and the topic named Valve add nothing.
  EXPECT_EQ(Show(SearchAll(file, "valve")),
            "Pump:4:one valve|Gauge:1:valves|");
  EXPECT_EQ(Show(SearchAll(file, "Valve")), "Pump:2:   Valve and VALVE|")
      << "a capital makes case count; the first matching line shown with tabs expanded";
  EXPECT_EQ(Show(SearchAll(file, "see valve.")), "Pump:1:see \x11Valve\x10.|") << "across the marks";
  EXPECT_EQ(Show(SearchAll(file, "nothing")), "");
  EXPECT_EQ(Show(SearchAll(file, "\x11\x10")), "") << "nothing to look for";
}

// What a row keeps of the first matching line: the line from its start while the match
// begins near it, else a stretch from a little before the match, so that the match is
// always kept; tabs expanded, cut to kLineKept bytes, at characters' starts in UTF-8.
TEST(KeptLine, TheLineFromItsStartOrAStretchAroundTheMatch) {
  // The match begins at byte 500, so the stretch starts 32 bytes earlier, at 468, and the match
  // lies at 32 to 37 in it.
  const std::string far = std::string(500, '-') + "valve" + std::string(500, '=');
  // The match is only 40 bytes in, yet a stretch is taken. It starts 32 tabs before the match, and
  // those expand to 3 + 31 * 4 = 127 blanks.
  const std::string tabs = std::string(40, '\t') + "valve";
  std::string wide;  // of 中, three bytes each
  for (int k = 0; k < 15; ++k) wide += "\xE4\xB8\xAD";
  // The match begins at 200 + 15 * 3 = 245. Going back 32 bytes gives 213, inside a character, so
  // the stretch starts at the next one, 215. A limit of 256 bytes would end at 471, again inside a
  // character, so it ends at 469 and keeps 254 bytes.
  const std::string utf8 = std::string(200, 'a') + wide + "valve" + wide + wide + wide + wide + wide + wide + wide;
  const struct {
    const char* what;
    std::string line;
    std::size_t begin, end;
    lang::Encoding encoding;
    // The last field is true only when the start of the line was dropped: the case of 300 letters
    // loses its tail and still expects false.
    FoundLine kept;
  } cases[] = {
      {"near the start", "a valve", 2, 7, lang::Encoding::CodePage437, {"a valve", 2, 7, false}},
      {"tabs before it expanded", "\tvalve\tx", 1, 6, lang::Encoding::CodePage437, {"   valve   x", 3, 8, false}},
      {"far in: a stretch from before it", far, 500, 505, lang::Encoding::CodePage437,
       {far.substr(468, 256), 32, 37, true}},
      {"near, but far as shown", tabs, 40, 45, lang::Encoding::CodePage437,
       {std::string(4 * 32 - 1, ' ') + "valve", 127, 132, true}},
      {"a long line cut", std::string(300, 'v'), 0, 1, lang::Encoding::CodePage437,
       {std::string(256, 'v'), 0, 1, false}},
      {"a UTF-8 stretch starts and ends with whole characters", utf8, 245, 250, lang::Encoding::Utf8,
       {utf8.substr(215, 254), 30, 35, true}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(KeptLine(c.line, c.begin, c.end, c.encoding) == c.kept) << c.what;
  }
}

// However far in a long line the first match lies, the row keeps it.
TEST(AllTopicsSearch, TheFirstMatchFarInALongLineIsKept) {
  const std::string line = std::string(3 * LineBlocks::kBlockSize, 'x') + " ENDMARK tail";
  const auto found = SearchAll(HelpFile({{"Long", {"first", line, "last"}}}), "ENDMARK");
  ASSERT_EQ(found.size(), 1u);
  const FoundLine& kept = found[0].firstLine;
  EXPECT_TRUE(kept.cut);
  EXPECT_EQ(kept.text.substr(kept.begin, kept.end - kept.begin), "ENDMARK");
  // "ENDMARK tail" is 12 bytes, so the kept text starts kLead bytes before the match and runs to
  // the line's end.
  EXPECT_EQ(kept.text, line.substr(line.size() - 12 - FoundLine::kLead));
}

TEST(AllTopicsSearch, HeaderAndNameLinesAreNotText) {
  // Only a line that is ".TOPIC:" and blanks is a header; its next line is the name,
  // whatever it holds; a header as the file's last line names nothing.
  const std::string file =
      ".TOPIC:  \r\n.TOPIC:\r\n.TOPIC: text\r\n.topic:\r\n .TOPIC:\r\n.TOPIC:\r\nTOPIC second\r\nTOPIC\r\n.TOPIC:";
  // The first header's name is the line ".TOPIC:", hence the double colon. Its two matches are in
  // ".TOPIC: text" and " .TOPIC:"; ".topic:" is neither a header nor a match for a query in
  // capitals.
  EXPECT_EQ(Show(SearchAll(file, "TOPIC")), ".TOPIC::2:.TOPIC: text|TOPIC second:1:TOPIC|");
}

TEST(AllTopicsSearch, StepsABlockAtATime) {
  std::string file = HelpFile({{"Big", {}}});
  for (int i = 0; file.size() < 5 * LineBlocks::kBlockSize; ++i) file += "line " + std::to_string(i) + "\r\n";
  file += "last valve\r\n";
  int steps = 0;
  EXPECT_EQ(Show(SearchAll(file, "valve", &steps)), "Big:1:last valve|");
  // The only match is in the last line, so a search that stopped early would miss it, and one that
  // read everything in a single step would fail here.
  EXPECT_GE(steps, 5);
}

// Random help files: headers of every form the scan must tell apart, names holding the
// query, text with the query's pieces, marks, tabs, every kind of line end, a long line
// now and then.
TEST(AllTopicsSearch, AgreesWithMatchingLineByLine) {
  // A fixed seed gives the same files on every run, so a failing round can be repeated.
  std::mt19937 random(17);
  const char* pieces[] = {"valve", "Valve", "va", "lve", "\x11", "\x10", " ", "\t", "\r\n", "\r", "\n",
                          ".", ".TOPIC:", "\r\n.TOPIC:\r\nvalve name\r\n", "\r\n.TOPIC:  \n", "\n.TOPIC: x\r",
                          "\r.topic:\r", "aa", "e v"};
  const char* queries[] = {"valve", "Valve", "a", "e v", "lve va", ".", "TOPIC"};
  for (int round = 0; round < 8; ++round) {
    std::string file;
    const std::size_t bytes = 100000 + random() % 300000;
    while (file.size() < bytes) {
      file += pieces[random() % (sizeof pieces / sizeof pieces[0])];
      // About once in 5000 pieces, a line longer than a block whose "valve" comes only at the end
      // of the run.
      if (random() % 5000 == 0) file += std::string(LineBlocks::kBlockSize + random() % 100, 'v') + "alve";
    }
    for (const char* q : queries) {
      const auto found = SearchAll(file, q);
      const auto expected = support::AllTopicsByLines(file, q);
      ASSERT_EQ(found.size(), expected.size()) << "round " << round << " query '" << q << "'";
      EXPECT_EQ(Show(found), Show(expected)) << "round " << round << " query '" << q << "'";
    }
  }
}

TEST(AllTopicsSearch, Utf8FilesAreSearchedByCharactersFromTheirFirstTopic) {
  // The first header follows the byte order mark.
  const std::string file = std::string(lang::kByteOrderMark) +
                           HelpFile({{"Contents", {"\xC3\x89T\xC3\x89 here"}},
                                     {"\xC3\x89t\xC3\xA9", {"none", "\xC3\xA9t\xC3\xA9 and \xC3\x89t\xC3\xA9"}},
                                     {"Bytes", {"\xC3\xA9t\xC3", "\xC3\xA9t\xC3\xA9"}}});
  const TempFile f(file);
  AllTopicsSearch search(f.fd(), "\xC3\xA9t\xC3\xA9", lang::Encoding::Utf8);
  while (search.Step()) {
  }
  // In Bytes, the first line ends with half a character and must not match, so the count is 1 and
  // the second line is shown.
  EXPECT_EQ(Show(search.Found()), "Contents:1:\xC3\x89T\xC3\x89 here|\xC3\x89t\xC3\xA9:2:\xC3\xA9t\xC3\xA9 and \xC3\x89t\xC3\xA9|"
                                  "Bytes:1:\xC3\xA9t\xC3\xA9|");
  EXPECT_EQ(search.Searched(), static_cast<std::int64_t>(file.size()));
}

TEST(AllTopicsSearch, Utf8AgreesWithMatchingByCharacters) {
  std::mt19937 random(29);
  // Lone lead and trail bytes are mixed in; they are malformed alone but form a character when
  // "\xC3" and "\xA9" happen to meet. "\xE2\x84\xAA" is the Kelvin sign, whose lower case is the
  // one-byte "k", so case folding can change a character's length.
  const char* pieces[] = {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xE2\x84\xAA", "k", "K", "\xC3", "\xA9", "\xFF",
                          "\xEF\xBF\xBD", "\x11", "\x10", " ", "\t", "\r\n", "\n", ".", ".TOPIC:",
                          "\r\n.TOPIC:\r\n\xC3\xA9t\xC3\xA9 name\r\n", "\n.TOPIC: x\r"};
  const char* queries[] = {"\xC3\xA9t\xC3\xA9", "\xC3\x89T", "k", "\xC3", "\xA9", "t\tk", "TOPIC"};
  for (int round = 0; round < 4; ++round) {
    std::string file(lang::kByteOrderMark);
    const std::size_t bytes = 100000 + random() % 200000;
    while (file.size() < bytes) {
      file += pieces[random() % (sizeof pieces / sizeof pieces[0])];
      if (random() % 3000 == 0) file += std::string(LineBlocks::kBlockSize + random() % 100, 'k') + "\xC3\xA9";
    }
    for (const char* q : queries) {
      const TempFile f(file);
      AllTopicsSearch search(f.fd(), q, lang::Encoding::Utf8);
      while (search.Step()) {
      }
      const auto expected = support::AllTopicsByLines(file, q, lang::Encoding::Utf8);
      ASSERT_EQ(search.Found().size(), expected.size()) << "round " << round << " query '" << q << "'";
      // Compares whole entries with their own equality instead of through Show, which looks only
      // at name, count and text.
      EXPECT_TRUE(search.Found() == expected) << "round " << round << " query '" << q << "'";
    }
  }
}

}  // namespace
}  // namespace qx::helpfile
