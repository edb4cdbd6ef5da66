#include "helpfile/topic_text.h"

#include <algorithm>

#include "helpfile/line_reader.h"
#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kTopicBlockSize = 64 * 1024;

}  // namespace

void ExpandTabs(std::string& line, lang::Encoding encoding) {
  if (line.find('\t') == std::string::npos) return;
  std::string out;
  out.reserve(line.size() + 8);
  std::size_t columns = 0;  // of out, as shown
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      const std::size_t spaces = 4 - (columns + 1) % 4;
      out.append(spaces, ' ');
      columns += spaces;
    } else if (encoding == lang::Encoding::Utf8 && static_cast<unsigned char>(c) >= 0x80) {
      std::size_t next = i;
      columns += static_cast<std::size_t>(lang::utf8::Width(lang::utf8::Next(line, next)));
      out.append(line, i, next - i);
      i = next - 1;
    } else {
      out.push_back(c);
      ++columns;
    }
  }
  line = std::move(out);
}

std::int64_t ReadTopicLines(int fd, std::int64_t textStart, std::int64_t count,
                            std::vector<std::string>& lines, lang::Encoding encoding) {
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
    ExpandTabs(line, encoding);
    longest = std::max(longest, encoding == lang::Encoding::Utf8
                                    ? static_cast<std::size_t>(lang::utf8::Columns(line))
                                    : line.size());
  }
  return static_cast<std::int64_t>(longest);
}

}  // namespace qx::helpfile
