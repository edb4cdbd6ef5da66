#pragma once
// Text looked for on a screen as a message box shows it: its words one after the other in
// reading order, wherever the box breaks the lines. Words are runs of printable ASCII;
// frames, blanks and other glyphs separate them.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qx::support {

inline std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words(1);
  for (unsigned char c : text) {
    if (c > ' ' && c < 0x7F) {
      words.back() += static_cast<char>(c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// A text without words is shown nowhere: it would be found on any screen.
inline bool ShowsWords(std::string_view screen, std::string_view text) {
  const std::vector<std::string> wanted = Words(text), shown = Words(screen);
  return !wanted.empty() &&
         std::search(shown.begin(), shown.end(), wanted.begin(), wanted.end()) != shown.end();
}

}  // namespace qx::support
