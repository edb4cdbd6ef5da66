#include "helpfile/help_file_scan.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "helpfile/topic_table.h"
#include "platform/lang/error.h"
#include "platform/lang/in_parallel.h"

namespace qx::helpfile {
namespace {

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

// Where a piece may start, after at: a line start whose line before does not start with
// a full stop. That line is no header, so the one at the piece's start is read as text or
// as a header, never as a name line, whatever lies before. The first line end a reader
// meets is one wherever it starts (a CR it meets is followed by its LF, if any), so its
// second line starts where a line of the file does.
std::int64_t PieceStart(int fd, std::int64_t at) {
  LineReader in(fd, at);
  in.Next([](std::string_view) {});
  for (bool dotted = true; dotted;) {
    dotted = false;
    bool first = true;
    const bool line = in.Next([&](std::string_view piece) {
      if (first) dotted = piece.front() == '.';
      first = false;
    });
    if (!line) break;
  }
  return in.Offset();
}

}  // namespace

// A piece's scan runs on past its end to the next header, which the next piece holds,
// so that its last topic's lines are all counted; the lines before its first header are
// the topic's before it, counted by the piece before (the first piece's by this scan).
struct HelpFileScan::Pieces {
  std::vector<TopicTable> topics;
  std::vector<std::int64_t> kept;     // topics whose headers lie in the piece
  std::vector<std::int64_t> leading;  // lines before the first header
  std::vector<std::int64_t> next;     // the first header past the piece; -1: none
};

HelpFileScan::HelpFileScan(int fd, std::int64_t offset) : file_(fd), in_(file_.fd(), offset) {}

bool HelpFileScan::Next(TopicTable& table) {
  if (done_) return false;
  for (;;) {
    lines_ += in_.SkipPlainLines();
    header_ = in_.Offset();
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

void HelpFileScan::ReadPiece(int fd, std::int64_t from, std::int64_t to, Pieces& pieces, std::size_t k) {
  if (from >= to) return;
  HelpFileScan scan(fd, from);
  TopicTable& topics = pieces.topics[k];
  pieces.next[k] = -1;
  while (scan.Next(topics)) {
    if (scan.header_ >= to) {
      pieces.next[k] = scan.header_;
      break;
    }
    ++pieces.kept[k];
  }
  pieces.leading[k] = topics[0].lineCount;
}

bool HelpFileScan::ReadOn(TopicTable& table, std::int64_t until, unsigned pieces, std::int64_t leastPiece) {
  if (done_) return false;
  const std::int64_t from = in_.Offset();
  struct stat st {};
  const std::int64_t size = fstat(file_.fd(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
  const std::int64_t span = std::min(size, until) - from;
  const auto count = static_cast<std::size_t>(
      std::clamp<std::int64_t>(span / std::max<std::int64_t>(1, leastPiece), 1, std::max(1u, pieces)));
  if (count < 2) {
    while (Next(table))
      if (header_ >= until) return true;
    return false;
  }
  std::vector<std::int64_t> starts{from};
  for (std::size_t k = 1; k < count; ++k)
    starts.push_back(std::max(starts.back(), PieceStart(file_.fd(), from + span * static_cast<std::int64_t>(k) /
                                                                             static_cast<std::int64_t>(count))));
  starts.push_back(std::max(starts.back(), until));
  const std::vector<std::int64_t> zeros(count);
  Pieces parts{{}, zeros, zeros, zeros};
  parts.topics.reserve(count);
  for (std::size_t k = 0; k < count; ++k) parts.topics.emplace_back(table.NameEncoding());
  lang::InParallel(count, [&](std::size_t k) { ReadPiece(file_.fd(), starts[k], starts[k + 1], parts, k); });

  std::int64_t lines = lines_ + parts.leading.front();  // of the last topic, up to where the pieces stopped
  table.SetLineCount(topics_, lines);
  table.Append(parts.topics, parts.kept);
  for (std::size_t k = 0; k < count; ++k) {
    if (parts.kept[k] == 0) continue;
    topics_ += parts.kept[k];
    lines = parts.topics[k][parts.kept[k]].lineCount;
  }
  // Pieces left empty end where the one before them stopped: the last one read tells
  // where to go on, at a header.
  std::size_t last = count - 1;
  while (starts[last] >= starts[last + 1]) --last;
  if (parts.next[last] < 0) {
    done_ = true;
    return false;
  }
  in_ = LineReader(file_.fd(), parts.next[last]);
  lines_ = lines;
  return true;
}

}  // namespace qx::helpfile
