#pragma once
// The state behind Terminal, shared by its opening, drawing and input files.
#include <curses.h>
#include <termios.h>

#include <array>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "platform/term/ncurses/colours.h"
#include "platform/term/ncurses/mouse_decoder.h"
#include "platform/term/ncurses/terminal.h"

namespace qx::term::ncurses {

struct Terminal::Impl {
  Impl() = default;
  ~Impl() { Close(); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void Open();
  void Close();

  // Drawing.
  void Draw(const screen::ScreenBuffer& frame);
  void DrawCell(int x, int y, const screen::Cell& cell);
  void PrepareStyles();
  bool LocaleShows(char32_t c) const;

  // Input.
  InputEvent Read();
  void WaitForInput();
  std::optional<InputEvent> DecodeInput(int result, wint_t value);
  std::optional<KeyEvent> ReadAfterEscape();
  int ConsoleShift() const;
  void ReadMouse();

  // Bytes for the terminal itself, outside curses' screen model.
  void WriteRaw(std::string_view bytes) const;

  int fd = -1;
  FILE* file = nullptr;
  SCREEN* screen = nullptr;
  termios saved{};
  bool savedValid = false;
  std::optional<screen::ScreenBuffer> snapshot;

  ColourMode mode = ColourMode::Mono;
  PairTable pairs{0};
  struct Drawn {
    attr_t attrs;
    int pair;
  };
  std::array<std::optional<Drawn>, 256> styles;
  bool utf8 = false;

  screen::ScreenBuffer last;
  bool fullRedraw = true;
  std::string pendingClipboard;

  MouseDecoder mouse;
  bool motionReports = false;
  std::deque<InputEvent> queued;
  int resizeNotices = -1;
  bool console = false;  // a Linux virtual console, which can tell its shift state
};

}  // namespace qx::term::ncurses
