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

std::string Show(const std::vector<FoundTopic>& found) {
  std::string s;
  for (const auto& t : found) s += t.name + ":" + std::to_string(t.matches) + ":" + t.firstLine.text + "|";
  return s;
}

std::vector<FoundTopic> SearchAll(const std::string& file, const std::string& query, int* steps = nullptr) {
  const TempFile f(file);
  AllTopicsSearch search(f.fd(), query);
  int n = 0;
  while (search.Step()) ++n;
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
  EXPECT_EQ(Show(SearchAll(file, "valve")),
            "Pump:4:one valve|Gauge:1:valves|");
  EXPECT_EQ(Show(SearchAll(file, "Valve")), "Pump:2:   Valve and VALVE|")
      << "a capital makes case count; the first matching line shown with tabs expanded";
  EXPECT_EQ(Show(SearchAll(file, "see valve.")), "Pump:1:see \x11Valve\x10.|") << "across the marks";
  EXPECT_EQ(Show(SearchAll(file, "nothing")), "");
  EXPECT_EQ(Show(SearchAll(file, "\x11\x10")), "") << "nothing to look for";
}

TEST(AllTopicsSearch, HeaderAndNameLinesAreNotText) {
  // Only a line that is ".TOPIC:" and blanks is a header; its next line is the name,
  // whatever it holds; a header as the file's last line names nothing.
  const std::string file =
      ".TOPIC:  \r\n.TOPIC:\r\n.TOPIC: text\r\n.topic:\r\n .TOPIC:\r\n.TOPIC:\r\nTOPIC second\r\nTOPIC\r\n.TOPIC:";
  EXPECT_EQ(Show(SearchAll(file, "TOPIC")), ".TOPIC::2:.TOPIC: text|TOPIC second:1:TOPIC|");
}

TEST(AllTopicsSearch, StepsABlockAtATime) {
  std::string file = HelpFile({{"Big", {}}});
  for (int i = 0; file.size() < 5 * LineBlocks::kBlockSize; ++i) file += "line " + std::to_string(i) + "\r\n";
  file += "last valve\r\n";
  int steps = 0;
  EXPECT_EQ(Show(SearchAll(file, "valve", &steps)), "Big:1:last valve|");
  EXPECT_GE(steps, 5);
}

// Random help files: headers of every form the scan must tell apart, names holding the
// query, text with the query's pieces, marks, tabs, every kind of line end, a long line
// now and then.
TEST(AllTopicsSearch, AgreesWithMatchingLineByLine) {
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

}  // namespace
}  // namespace qx::helpfile
