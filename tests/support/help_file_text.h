#pragma once
// Help file bytes for tests: topics with their text lines, and links as the file writes
// them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx::support {

// One topic per entry, in order, with its text lines; every line ends with end.
inline std::string HelpFile(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& topics,
    std::string_view end = "\r\n") {
  std::string bytes;
  for (const auto& [name, lines] : topics) {
    bytes += ".TOPIC:" + std::string(end) + name + std::string(end);
    for (const auto& line : lines) bytes += line + std::string(end);
  }
  return bytes;
}

// The topic name between characters 17 and 16.
inline std::string Link(const std::string& name) { return "\x11" + name + "\x10"; }

}  // namespace qx::support
