#pragma once
// Searching all topics as a reader would by hand: the file read line by line as the
// registration splits it (CR LF, CR or LF), each text line matched on its own. The
// search, which scans blocks of bytes, must find exactly this; its tests and its fuzzer
// share the model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/all_topics_search.h"
#include "helpfile/help_file_scan.h"
#include "helpfile/text_query.h"
#include "helpfile/topic_text.h"

namespace qx::support {

// The file's lines from offset on.
inline std::vector<std::string_view> FileLines(std::string_view bytes, std::size_t offset = 0) {
  std::vector<std::string_view> lines;
  for (std::size_t p = offset; p < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", p);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(p, end - p));
    p = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

inline std::vector<helpfile::FoundTopic> AllTopicsByLines(std::string_view bytes, const helpfile::TextQuery& query) {
  std::vector<helpfile::FoundTopic> found;
  bool inTopic = false, nameNext = false, counted = false;
  std::string name;
  for (const std::string_view line : FileLines(bytes)) {
    if (nameNext) {
      name = line;
      nameNext = false;
    } else if (helpfile::IsHeaderLine(line)) {
      inTopic = nameNext = true;
      counted = false;
    } else if (inTopic) {
      const auto spans = query.MatchesIn(line);
      if (spans.empty()) continue;
      if (!counted) {
        std::string shown(line);
        helpfile::ExpandTabs(shown);
        found.push_back({name, 0, shown.substr(0, helpfile::FoundTopic::kLineKept)});
        counted = true;
      }
      found.back().matches += static_cast<std::int64_t>(spans.size());
    }
  }
  return found;
}

}  // namespace qx::support
