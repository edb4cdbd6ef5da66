#pragma once
// Help file bytes for tests: topics with their text lines, and links as the file writes
// them.
#include <string>
#include <utility>
#include <vector>

namespace qx::support {

// One topic per entry, in order, with its text lines; CR LF line ends.
inline std::string HelpFile(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& topics) {
  std::string bytes;
  for (const auto& [name, lines] : topics) {
    bytes += ".TOPIC:\r\n" + name + "\r\n";
    for (const auto& line : lines) bytes += line + "\r\n";
  }
  return bytes;
}

// The topic name between characters 17 and 16.
inline std::string Link(const std::string& name) { return "\x11" + name + "\x10"; }

}  // namespace qx::support
