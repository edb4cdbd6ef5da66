#include "helpfile/topic_text.h"

#include <algorithm>

#include "helpfile/line_reader.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kTopicBlockSize = 64 * 1024;

}  // namespace

void ExpandTabs(std::string& line) {
  if (line.find('\t') == std::string::npos) return;
  std::string out;
  out.reserve(line.size() + 8);
  for (const char c : line) {
    if (c == '\t') {
      const std::size_t position = out.size() + 1;
      out.append(4 - position % 4, ' ');
    } else {
      out.push_back(c);
    }
  }
  line = std::move(out);
}

std::int64_t ReadTopicLines(int fd, std::int64_t textStart, std::int64_t count,
                            std::vector<std::string>& lines) {
  lines.clear();
  lines.shrink_to_fit();
  lines.resize(static_cast<std::size_t>(count) + 1);
  // Topics are small next to the file: a smaller block than the scan's keeps a short
  // topic from reading a megabyte, and a long one is still read in few calls.
  LineReader in(fd, textStart - 1, kTopicBlockSize);
  std::size_t longest = 0;
  for (std::size_t j = 1; j < lines.size(); ++j) {
    auto& line = lines[j];
    if (!in.Next([&line](std::string_view piece) { line.append(piece); }))
      lang::Raise(lang::ErrorCode::InputPastEndOfFile);
    ExpandTabs(line);
    longest = std::max(longest, line.size());
  }
  return static_cast<std::int64_t>(longest);
}

}  // namespace qx::helpfile
