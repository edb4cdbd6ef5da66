#pragma once
// The help file format read the plainest way, for the fuzzers to hold the engine against:
// the whole file in memory, split into lines, then into topics. Nothing here is shared
// with the engine, which reads in blocks, skips plain runs and hashes names.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/text.h"

namespace qx::fuzz::model {

struct Line {
  std::string_view text;
  std::size_t next = 0;  // offset of the byte after its line end
};

// CR LF, CR and LF each end a line; the last line may end at the end of the bytes.
inline std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    std::size_t next = end;
    if (next < bytes.size()) next += bytes.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({bytes.substr(i, end - i), next});
    i = next;
  }
  return lines;
}

// ".TOPIC:" and nothing after it but blanks.
inline bool IsHeader(std::string_view line) {
  constexpr std::string_view kHeader = ".TOPIC:";
  return line.substr(0, kHeader.size()) == kHeader &&
         line.find_first_not_of(' ', kHeader.size()) == std::string_view::npos;
}

// A tab takes the text on to the next column (from 1) that is a multiple of 4.
inline std::string Expanded(std::string_view line) {
  std::string out;
  for (const char c : line) {
    if (c != '\t') {
      out += c;
      continue;
    }
    do out += ' ';
    while ((out.size() + 1) % 4 != 0);
  }
  return out;
}

struct Topic {
  std::string name;
  std::int64_t textStart = 0;  // file position, from 1
  std::vector<std::string_view> lines;
};

struct HelpFile {
  std::int64_t preamble = 0;  // lines before the first header
  std::vector<Topic> topics;  // in file order
  std::map<std::string, std::int64_t> firstOfName;  // upper-cased name: topic number

  // The first topic whose name is the same when both are upper-cased: its number from
  // 1; 0 when none.
  std::int64_t Lookup(std::string_view name) const {
    const auto found = firstOfName.find(lang::UpperCase(name));
    return found == firstOfName.end() ? 0 : found->second;
  }
};

// A header line starts a topic; the line after it is the name, whatever it holds; the
// text runs to the next header or the end. A header as the last line has an empty name.
inline HelpFile Read(std::string_view bytes) {
  const std::vector<Line> lines = SplitLines(bytes);
  HelpFile file;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsHeader(lines[i].text)) {
      if (file.topics.empty()) {
        ++file.preamble;
      } else {
        file.topics.back().lines.push_back(lines[i].text);
      }
      continue;
    }
    Topic topic;
    topic.textStart = static_cast<std::int64_t>(bytes.size()) + 1;
    if (++i < lines.size()) {
      topic.name = lines[i].text;
      topic.textStart = static_cast<std::int64_t>(lines[i].next) + 1;
    }
    file.firstOfName.emplace(lang::UpperCase(topic.name), static_cast<std::int64_t>(file.topics.size()) + 1);
    file.topics.push_back(std::move(topic));
  }
  return file;
}

}  // namespace qx::fuzz::model
