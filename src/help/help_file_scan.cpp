/*
 * Splits a help file into topics: each line arrives in pieces and goes through HeaderTest, and the
 * line after a header becomes a topic name. Other lines are only counted, and the count is stored
 * once the next header or the end of the file closes the topic.
 */
#include "help/help_file_scan.h"

#include "help/line_reader.h"

namespace qx::help {
namespace {

constexpr std::string_view kHeader = ".TOPIC:";

// The header test fed piece by piece, for lines that cross a block boundary.
class HeaderTest {
 public:
  void operator()(std::string_view piece) {
    if (failed_) return;
    std::size_t i = 0;
    // matched_ carries over between pieces, so ".TOP" followed by "IC: " passes.
    for (; matched_ < kHeader.size() && i < piece.size(); ++matched_, ++i) {
      if (piece[i] != kHeader[matched_]) {
        failed_ = true;
        return;
      }
    }
    for (; i < piece.size(); ++i) {
      if (piece[i] != ' ') {
        failed_ = true;
        return;
      }
    }
  }
  // A line cut short, such as ".TOP", never fails but is not a header either.
  bool Passed() const { return !failed_ && matched_ == kHeader.size(); }

 private:
  std::size_t matched_ = 0;
  bool failed_ = false;
};

}  // namespace

bool IsHeaderLine(std::string_view line) {
  HeaderTest test;
  test(line);
  return test.Passed();
}

void ScanHelpFile(int fd, TopicTable& table) {
  LineReader in(fd, 0);
  std::int64_t lines = 0;  // since the last header
  for (;;) {
    HeaderTest header;
    if (!in.Next(header)) break;
    if (!header.Passed()) {
      ++lines;
      continue;
    }
    // Must precede AddTopic, while Count() still means the topic just ended: two preamble lines
    // give SetLineCount(0, 2).
    table.SetLineCount(table.Count(), lines);
    lines = 0;
    std::string name;
    in.Next([&name](std::string_view piece) { name.append(piece); });
    table.AddTopic(std::move(name), in.Offset() + 1);
  }
  table.SetLineCount(table.Count(), lines);
}

}  // namespace qx::help
