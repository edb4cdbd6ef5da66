#pragma once
// The state behind Terminal, shared by its opening, drawing and input files.
#include <curses.h>
#include <termios.h>

#include <array>
#include <climits>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/frame_diff.h"
#include "platform/term/ncurses/colours.h"
#include "platform/term/ncurses/input_decoder.h"
#include "platform/term/ncurses/snapshot.h"
#include "platform/term/ncurses/terminal.h"

namespace qx::term::ncurses {

// The monotonic clock in milliseconds, which times keys and mouse reports.
std::uint64_t ClockMs();

struct Terminal::Impl {
  Impl() = default;
  ~Impl() { Close(); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void Open();
  void Close();
  // SIGTSTP: the terminal is given back as at the end, the process stops, and once it
  // goes on the terminal is taken again.
  void Suspend();
  // After a stop, whoever had the terminal may have changed its modes and screen: they
  // are set again and the last frame is drawn whole.
  void Resume();
  // Without an alternate screen our last frame would stay on the terminal: the caller's
  // screen is drawn back, or at least none of ours is left behind.
  void DrawCallersScreen();
  // Without an alternate screen: whether the caller's screen is known, as large as the
  // terminal, so that it can be drawn back and its cursor put back.
  bool RedrawsCallersScreen() const;
  // Where it does: the cursor address of the caller's cursor.
  std::string CallersCursor() const;
  // What a signal that ends the process writes: it cannot draw by difference, so
  // without an alternate screen the caller's screen goes whole, or the screen is cleared.
  std::string EmergencyGiveBack();

  // Drawing: written by us, from the terminfo entry; curses never draws.
  void PrepareOutput();
  void Draw(const screen::ScreenBuffer& frame);
  // Every cell of frame, drawn over whatever the terminal shows, without a clear; the
  // state of our output stays as it was.
  std::string WholeFrame(const screen::ScreenBuffer& frame);
  // pair: the cell holds a two-column character and the next cell its second half.
  void PutCell(int x, int y, const screen::Cell& cell, int width, int height, bool pair);
  // Cells x to end - 1 of a row, from x on while each is a code page byte without a
  // mark, in the order and with the bytes PutCell would give them; returns the first
  // cell not written.
  int PutPlainCells(const screen::Cell* row, int x, int end, int y, int width);
  // Cells from to to - 1 of row y of frame: a two-column character with its second half.
  void PutCells(const screen::ScreenBuffer& frame, int y, int from, int to);
  // One character in the locale's encoding (never a control), appended to `to`.
  void AppendCharacter(std::string& to, char32_t shown) const;
  // How a character goes out: its bytes, in the line-drawing set or not, and whether
  // they are the character itself (a combining mark can follow only then).
  struct Shown {
    std::array<char, MB_LEN_MAX> bytes{};
    std::uint8_t length = 0;
    bool lineDrawing = false;
    bool itself = false;
  };
  // c from a cell's code page byte, or beyond the code page.
  Shown ShownAs(char32_t c, bool beyondCodePage) const;
  // The entry's cursor address of a cell.
  const std::string& CursorAddress(int x, int y);
  // Where the entry can scroll a band of rows: what a scroll costs, in bytes; -1 where
  // it cannot.
  int ScrollCost(int height);
  int ScrollCostOf(int height);
  // The bytes of a scroll; they leave the cursor somewhere not known.
  std::string ScrollBytes(const screen::Scroll& scroll, int height);
  void SetPen(const Style& s);
  // Plain attributes and the normal character set, appended to out: needed before
  // anything curses writes, since curses does not know what was drawn.
  void ResetPen();
  // Whether the locale can print c taking columns cells (0: a combining mark).
  bool LocaleShows(char32_t c, int columns = 1) const;

  // Input.
  InputEvent Read();
  // What has arrived, without waiting.
  std::optional<InputEvent> ReadArrived();
  // Whether input is waiting: events queued, or bytes the terminal has not handed over.
  bool Pending() const;
  // The next event queued, none when none is.
  std::optional<InputEvent> Take();
  // Waits for input at most longestMs (-1: as long as it takes).
  void WaitForInput(int longestMs);
  void ReadInput();
  void Queue(const std::vector<InputEvent>& events);
  // Whether the size has changed; if so, a resize event is queued.
  bool FollowResize();
  // At the end: what may still come of the keys and reports read so far (the rest of a
  // sequence) is taken, so that the caller does not read it.
  void TakeLateInput();
  int ConsoleShift() const;

  // Bytes for the terminal itself, outside curses' screen model.
  void WriteRaw(std::string_view bytes) const;

  int fd = -1;
  FILE* file = nullptr;
  SCREEN* screen = nullptr;
  termios saved{};
  bool savedValid = false;
  termios prog{};  // the modes we run in
  // Leaving and entering the terminal's modes: the mouse, the attributes, the cursor,
  // the cursor keys and the alternate screen.
  std::string giveBack, takeOver;
  std::optional<CallerScreen> caller;

  ColourMode mode = ColourMode::Mono;
  bool utf8 = false;
  struct Capabilities {
    std::string cup, sgr0, bold, blink, reverse, underline, smacs, rmacs, clear, smam, rmam;
    // Scrolling a band: a scroll region and index / reverse index within it, else
    // deleting and inserting lines; the parameterised forms take a count.
    std::string csr, ind, indn, ri, rin, il, il1, dl, dl1;
    std::array<std::string, 16> fore, back;  // by curses colour number
    bool scrollsAtCorner = false;  // writing the last cell scrolls the screen
    bool clearsInColour = false;   // clearing fills with the current background
  } caps;
  std::array<Style, 256> styleOf;  // by cell attribute
  std::array<Shown, 256> codeShown;  // by code page byte
  // The terminal as our output left it: attributes (none: not known), character set,
  // cursor (-1: not known).
  std::optional<Style> pen;
  bool altCharset = false;
  int cursorX = -1, cursorY = -1;
  // Where the last frame left the cursor.
  std::optional<screen::Point> restingCursor;
  std::string out;
  // Made once each, by row and column: tiparm reads the entry's format anew every time.
  std::vector<std::vector<std::string>> cursorAddresses;
  int scrollCostHeight = -1, scrollCost = -1;

  screen::ScreenBuffer last;
  bool fullRedraw = true;
  std::string pendingClipboard;

  InputDecoder decoder;
  bool mouse = false;  // the entry knows mouse reports, and they are on
  bool motionReports = false;
  std::deque<InputEvent> queued;
  int signalNotices = -1;
  bool console = false;  // a Linux virtual console, which can tell its shift state
};

}  // namespace qx::term::ncurses
