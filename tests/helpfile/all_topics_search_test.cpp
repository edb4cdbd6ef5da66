#include "helpfile/all_topics_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "helpfile/help_file_scan.h"
#include "helpfile/topic_text.h"
#include "support/help_file_text.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::HelpFile;
using support::Link;
using support::TempFile;

std::string Show(const std::vector<FoundTopic>& found) {
  std::string s;
  for (const auto& t : found) s += t.name + ":" + std::to_string(t.matches) + ":" + t.firstLine + "|";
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

// What the search must give: the file read line by line as the registration reads it,
// each text line matched on its own.
std::vector<FoundTopic> Expected(const std::string& file, const TextQuery& query) {
  std::vector<FoundTopic> found;
  bool inTopic = false, nameNext = false, counted = false;
  std::string name;
  for (std::size_t p = 0; p < file.size();) {
    std::size_t end = file.find_first_of("\r\n", p);
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(p, end - p);
    p = end + (end < file.size() && file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n' ? 2 : 1);
    if (nameNext) {
      name = line;
      nameNext = false;
    } else if (IsHeaderLine(line)) {
      inTopic = nameNext = true;
      counted = false;
    } else if (inTopic) {
      const auto spans = query.MatchesIn(line);
      if (spans.empty()) continue;
      if (!counted) {
        std::string shown = line;
        ExpandTabs(shown);
        found.push_back({name, 0, shown.substr(0, FoundTopic::kLineKept)});
        counted = true;
      }
      found.back().matches += static_cast<std::int64_t>(spans.size());
    }
  }
  return found;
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
      const auto expected = Expected(file, TextQuery(q));
      ASSERT_EQ(found.size(), expected.size()) << "round " << round << " query '" << q << "'";
      EXPECT_EQ(Show(found), Show(expected)) << "round " << round << " query '" << q << "'";
    }
  }
}

}  // namespace
}  // namespace qx::helpfile
