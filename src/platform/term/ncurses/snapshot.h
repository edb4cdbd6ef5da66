#pragma once
// The caller's screen as it was before we took the terminal over: inside tmux from
// capture-pane, on the Linux console from /dev/vcsaN. The parsers are pure; whatever
// the captured text holds ends up as cells, never as a control sequence.
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/buffer.h"

namespace qx::term::ncurses {

// The caller's screen and where it left its cursor (from 0): where a terminal without an
// alternate screen must have it again.
struct CallerScreen {
  screen::ScreenBuffer cells;
  int cursorX = 0, cursorY = 0;
};

// Text with SGR colour codes, one line per row (tmux capture-pane -p -e). Colours beyond
// the 16 of the text screen go to the nearest of them; characters the code page has
// become its bytes, others Cell::wide; a double-width one takes two cells and combining
// marks go on their base, as in the frame. Widths come from the current locale (wcwidth).
screen::ScreenBuffer ParseCapture(std::string_view text, int width, int height);

// /dev/vcsaN: rows, columns, cursor x and y, then a (character, attribute) pair per cell.
// unicode, when given, is /dev/vcsuN: one 32-bit character per cell, which is what the
// console shows when its font is not code page 437.
std::optional<CallerScreen> ParseVcsa(std::string_view vcsa,
                                      std::optional<std::string_view> unicode);

// tmux's line about a pane, "#{pane_tty} #{cursor_x} #{cursor_y}".
struct PaneInfo {
  std::string tty;
  int cursorX = 0, cursorY = 0;
};
std::optional<PaneInfo> ParsePaneInfo(std::string_view line);

// The text screen colour nearest to an xterm 256-colour index, and to an RGB colour.
int NearestColour(int r, int g, int b);
int ColourOf256(int index);

// Reads the caller's screen for a terminal of the given size on the tty fd; nothing
// where it cannot be read.
std::optional<CallerScreen> ReadCallerScreen(int ttyFd, int width, int height);

}  // namespace qx::term::ncurses
