// Any bytes as a help file and a query, in code page 437 or UTF-8: searching all topics,
// searching each topic and matching one line must find what matching line by line by
// the units the screen shows finds, no more and no less, in the same order, at the same
// columns.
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
#include "platform/lang/utf8.h"
#include "scratch_dir.h"
#include "support/search_model.h"

namespace {

using qx::helpfile::FoundTopic;
using qx::helpfile::TextQuery;

// Aborting makes libFuzzer stop and keep the input that failed. It also means no caller goes on
// after a mismatch.
void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_search: %s\n", what);
  std::abort();
}

void CheckAllTopics(int fd, std::string_view bytes, std::string_view typed, qx::lang::Encoding encoding) {
  const std::vector<FoundTopic> expected = qx::support::AllTopicsByLines(bytes, typed, encoding);
  qx::helpfile::AllTopicsSearch search(fd, typed, encoding);
  while (search.Step()) {
  }
  const auto& found = search.Found();
  if (found.size() != expected.size()) Fail("all topics: another number of topics");
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!(found[i] == expected[i])) Fail("all topics: another topic, count or line");
  }
}

void CheckEachTopic(int fd, std::string_view bytes, std::string_view typed, qx::lang::Encoding encoding) {
  const TextQuery query(typed, encoding);
  qx::helpfile::TopicTable table(fd, encoding);
  const std::int64_t topics = table.Count();
  for (std::int64_t t = 1; t <= topics; ++t) {
    const qx::helpfile::TopicEntry entry = table[t];
    const auto expected = qx::support::TopicByLines(bytes, static_cast<std::size_t>(entry.textStart - 1),
                                                    entry.lineCount, typed, encoding);
    if (qx::helpfile::FindInTopic(fd, entry.textStart, entry.lineCount, query) != expected)
      Fail("a topic: other matches");
  }
}

void CheckLines(std::string_view bytes, std::string_view typed, qx::lang::Encoding encoding) {
  const TextQuery query(typed, encoding);
  for (const std::string_view line : qx::support::FileLines(bytes)) {
    if (query.MatchesIn(line) != qx::support::LineMatches(line, typed, encoding)) Fail("a line: other matches");
  }
}

}  // namespace

// The first byte tells the encoding (its high bit: UTF-8, the file then starting with
// the byte order mark) and how many of the next bytes are the query; the rest is the
// file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto encoding = (data[0] & 0x80) != 0 ? qx::lang::Encoding::Utf8 : qx::lang::Encoding::CodePage437;
  const std::size_t length = 1 + (data[0] & 0x7F) % 12;
  if (size < 1 + length) return 0;
  const std::string typed(reinterpret_cast<const char*>(data + 1), length);
  std::string bytes(encoding == qx::lang::Encoding::Utf8 ? qx::lang::kByteOrderMark : std::string_view());
  bytes.append(reinterpret_cast<const char*>(data + 1 + length), size - 1 - length);
  const qx::fuzz::InScratch scratch;
  qx::fuzz::WriteFile("QX.HLP", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const int fd = open("QX.HLP", O_RDONLY);
  if (fd < 0) Fail("cannot open QX.HLP");
  CheckAllTopics(fd, bytes, typed, encoding);
  CheckEachTopic(fd, bytes, typed, encoding);
  CheckLines(bytes, typed, encoding);
  close(fd);
  return 0;
}
