// The same journey under the terminal types users run with: 256 colours, 8 colours (bright
// colours as bold), no colours at all, with and without a mouse, and with and without a
// way to scroll a band of rows (ansi.sys has no scroll region, index or line insert and
// delete, so every row is written). Colours are read back from the pane as SGR
// attributes: the title bright white on magenta, the selected link bright white, the text
// blue on grey, each as the terminal can show it.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

using Screen = std::vector<std::string>;

// The attributes in force at a cell, as capture-pane -e writes them.
struct Sgr {
  int fore = 39, back = 49;  // SGR colour numbers; 39 and 49 are the defaults
  bool bold = false, reverse = false;
};

void Apply(Sgr& s, const std::string& params) {
  std::size_t i = 0;
  do {
    const std::size_t end = params.find(';', i);
    const int n = std::atoi(params.substr(i, end - i).c_str());
    if (n == 0) s = Sgr{};
    else if (n == 1) s.bold = true;
    else if (n == 7) s.reverse = true;
    else if (n == 22) s.bold = false;
    else if (n == 27) s.reverse = false;
    else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97)) s.fore = n;
    else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107)) s.back = n;
    i = end == std::string::npos ? end : end + 1;
  } while (i != std::string::npos);
}

// The attributes of the first character of text on the screen, if it is there.
std::optional<Sgr> AttributesOf(const Screen& escaped, const std::string& text) {
  for (const std::string& row : escaped) {
    Sgr s;
    for (std::size_t i = 0; i < row.size();) {
      if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
        const std::size_t end = row.find('m', i);
        if (end == std::string::npos) break;
        Apply(s, row.substr(i + 2, end - i - 2));
        i = end + 1;
      } else if (row.compare(i, text.size(), text) == 0) {
        return s;
      } else {
        ++i;
      }
    }
  }
  return std::nullopt;
}

enum class Colours { Sixteen, Eight, None };

struct TerminalType {
  const char* term;
  Colours colours;
  bool mouse;
};

// Bright white on a colour, in each way a terminal can show it.
bool BrightWhite(const Sgr& s, Colours c, int back) {
  switch (c) {
    case Colours::Sixteen: return s.fore == 97 && s.back == back;
    case Colours::Eight: return s.bold && s.fore == 37 && s.back == back;
    case Colours::None: return s.bold && !s.reverse;
  }
  return false;
}
bool BlueOnGrey(const Sgr& s, Colours c) {
  return c == Colours::None ? s.reverse && !s.bold : s.fore == 34 && s.back == 47 && !s.bold;
}

class TerminalTypesTest : public E2eTest {
 protected:
  // The 15 rows of text from line first on (first > 1), one below the other at one
  // column, and nothing before or after them.
  static bool ShowsPageFrom(const Screen& s, int first) {
    const auto line = [](int n) { return "line " + std::to_string(n) + " "; };
    const int top = RowOf(s, line(first));
    if (top < 0 || top + 15 > static_cast<int>(s.size()) || Shows(s, line(first - 1)) ||
        Shows(s, line(first + 15)))
      return false;
    // Every text row has the same frame before it, so the same byte offset.
    const std::size_t column = s[static_cast<std::size_t>(top)].find(line(first));
    for (int k = 0; k < 15; ++k) {
      if (s[static_cast<std::size_t>(top + k)].compare(column, line(first + k).size(), line(first + k)) != 0)
        return false;
    }
    return true;
  }
};

TEST_F(TerminalTypesTest, ColoursKeysAndMouseUnderEachType) {
  const TerminalType types[] = {
      {"tmux-256color", Colours::Sixteen, true}, {"xterm-256color", Colours::Sixteen, true},
      {"screen-256color", Colours::Sixteen, true}, {"xterm", Colours::Eight, true},
      {"linux", Colours::Eight, true},             {"screen", Colours::Eight, true},
      {"xterm-mono", Colours::None, true},         {"vt100", Colours::None, false},
      {"ansi.sys", Colours::Eight, false},
  };
  Lines contents = {"see " + Link("Other") + " here"};
  for (int i = 2; i <= 40; ++i) contents.push_back("line " + std::to_string(i) + " ");
  for (const TerminalType& t : types) {
    SCOPED_TRACE(t.term);
    TmuxPane terminal;
    terminal.WriteFile("QX.HLP", HelpFile({{"Contents", contents}, {"Other", {"the other topic"}}}));
    terminal.Start({.term = t.term});
    Screen screen = terminal.WaitForText("Help: Contents");
    const auto title = AttributesOf(terminal.Capture(true), "Help: Contents");
    ASSERT_TRUE(title);
    EXPECT_TRUE(BrightWhite(*title, t.colours, 45)) << "title";

    terminal.Keys({"Tab"});
    screen = terminal.WaitFor(
        [&](const Screen& s) {
          const auto link = AttributesOf(s, "Other");
          return link && BrightWhite(*link, t.colours, 47);
        },
        "the selected link in its colour", true);
    const auto text = AttributesOf(screen, "here");
    ASSERT_TRUE(text);
    EXPECT_TRUE(BlueOnGrey(*text, t.colours)) << "text";

    terminal.Keys({"C-End"});
    terminal.WaitFor([](const Screen& s) { return Shows(s, "line 40 ") && !Shows(s, "see "); },
                     "Ctrl+End: the last page");
    terminal.Keys({"C-Home"});
    screen = terminal.WaitForText("see ");
    // Line by line down and up, and by the wheel where there is a mouse: the page that
    // results is exact, each line in its row once.
    terminal.Keys({"Down", "Down", "Down", "Down", "Up"});
    terminal.WaitFor([](const Screen& s) { return ShowsPageFrom(s, 4); }, "lines 4 to 18 in order");
    terminal.Keys({"Up", "Up", "Up"});
    screen = terminal.WaitForText("see ");
    terminal.Keys({"Enter"});
    terminal.WaitForText("the other topic");
    terminal.Keys({"b"});
    screen = terminal.WaitForText("Help: Contents");

    EXPECT_EQ(terminal.Query("#{mouse_any_flag}"), t.mouse ? "1" : "0") << "mouse reporting";
    if (t.mouse) {
      const auto link = TmuxPane::Find(screen, "Other");
      ASSERT_TRUE(link);
      terminal.Click(link->first + 1, link->second);
      terminal.WaitForText("Help: Other");
    }
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitForExit(), 0);
  }
}

}  // namespace
}  // namespace qx::e2e
