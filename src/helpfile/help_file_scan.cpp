#include "helpfile/help_file_scan.h"

#include <string>

#include "helpfile/topic_table.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::string_view kHeader = ".TOPIC:";

// The header test fed piece by piece, for lines that cross a block boundary.
class HeaderTest {
 public:
  void operator()(std::string_view piece) {
    if (failed_) return;
    std::size_t i = 0;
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

HelpFileScan::HelpFileScan(int fd, std::int64_t offset) : file_(fd), in_(file_.fd(), offset) {}

bool HelpFileScan::Next(TopicTable& table) {
  for (;;) {
    lines_ += in_.SkipPlainLines();
    HeaderTest header;
    if (!in_.Next(header)) {
      table.SetLineCount(topics_, lines_);
      return false;
    }
    if (!header.Passed()) {
      ++lines_;
      continue;
    }
    table.SetLineCount(topics_, lines_);
    lines_ = 0;
    name_.clear();
    in_.Next([this](std::string_view piece) { name_.append(piece); });
    table.AddTopic(name_, in_.Offset() + 1);
    ++topics_;
    return true;
  }
}

}  // namespace qx::helpfile
