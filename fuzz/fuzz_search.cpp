// Any bytes as a help file and a query: searching all topics and searching each topic
// must find what matching line by line finds, no more and no less, in the same order,
// at the same columns.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/all_topics_search.h"
#include "helpfile/text_query.h"
#include "helpfile/topic_search.h"
#include "helpfile/topic_table.h"
#include "helpfile/topic_text.h"
#include "scratch_dir.h"
#include "support/search_model.h"

namespace {

using qx::helpfile::FoundTopic;
using qx::helpfile::TextQuery;
using qx::helpfile::TopicMatch;

// Aborting makes libFuzzer stop and keep the input that failed. It also means no caller goes on
// after a mismatch.
void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_search: %s\n", what);
  std::abort();
}

// The width of raw once its tabs are expanded. ExpandTabs changes its argument in place, so it
// works on a copy.
std::int32_t Shown(std::string_view raw) {
  std::string s(raw);
  qx::helpfile::ExpandTabs(s);
  return static_cast<std::int32_t>(s.size());
}

// The model gets the parsed query, while the search under test gets the typed text. The results
// are read only once Step returns false.
void CheckAllTopics(int fd, std::string_view bytes, const TextQuery& query, std::string_view typed) {
  const std::vector<FoundTopic> expected = qx::support::AllTopicsByLines(bytes, query);
  qx::helpfile::AllTopicsSearch search(fd, typed);
  while (search.Step()) {
  }
  const auto& found = search.Found();
  // Equal sizes must be settled first, as the loop indexes both lists with the same i.
  if (found.size() != expected.size()) Fail("all topics: another number of topics");
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (found[i].name != expected[i].name || found[i].matches != expected[i].matches ||
        found[i].firstLine != expected[i].firstLine)
      Fail("all topics: another topic, count or line");
  }
}

void CheckEachTopic(int fd, std::string_view bytes, const TextQuery& query) {
  qx::helpfile::TopicTable table(fd);
  const std::int64_t topics = table.Count();
  for (std::int64_t t = 1; t <= topics; ++t) {
    const qx::helpfile::TopicEntry entry = table[t];
    std::vector<TopicMatch> expected;
    // textStart counts from 1, the offset into bytes from 0.
    const auto lines = qx::support::FileLines(bytes, static_cast<std::size_t>(entry.textStart - 1));
    // FileLines is given only a start, so lineCount ends the topic here, and lines.size() keeps
    // the index in range.
    for (std::int64_t j = 0; j < entry.lineCount && j < static_cast<std::int64_t>(lines.size()); ++j) {
      const std::string_view line = lines[static_cast<std::size_t>(j)];
      for (const auto& s : query.MatchesIn(line)) {
        // Both ends are measured as prefixes from the line's start, because a tab's width depends
        // on where it stands. Without tabs, a match with begin 4 and end 7 gives column 5 and
        // length 8 - 5 = 3.
        const std::int32_t column = Shown(line.substr(0, s.begin)) + 1;
        expected.push_back({static_cast<std::int32_t>(j + 1), column, Shown(line.substr(0, s.end)) + 1 - column});
      }
    }
    if (qx::helpfile::FindInTopic(fd, entry.textStart, entry.lineCount, query) != expected)
      Fail("a topic: other matches");
  }
}

}  // namespace

// The first byte tells how many of the next ones are the query; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // From 1 to 12, so the query is never empty: a first byte of 14 gives 3, and the file then
  // starts at data[4].
  const std::size_t length = 1 + data[0] % 12;
  // Keeps size - 1 - length from wrapping below zero. Equality passes and gives an empty file.
  if (size < 1 + length) return 0;
  const std::string typed(reinterpret_cast<const char*>(data + 1), length);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1 + length), size - 1 - length);
  const qx::fuzz::InScratch scratch;
  qx::fuzz::WriteFile("QX.HLP", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const int fd = open("QX.HLP", O_RDONLY);
  if (fd < 0) Fail("cannot open QX.HLP");
  const TextQuery query(typed);
  CheckAllTopics(fd, bytes, query, typed);
  CheckEachTopic(fd, bytes, query);
  close(fd);
  return 0;
}
