#pragma once
// The real terminal: ncurses on /dev/tty, whatever standard input and output are. The
// only place that includes curses is behind this header.
#include <memory>
#include <stdexcept>

#include "platform/term/backend.h"

namespace qx::term::ncurses {

// The terminal could not be opened; the message says why, for standard error.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ctrl+C: raw mode delivers it as a byte, and it ends the program as SIGINT would. Not a
// std::exception, so that nothing on its way out mistakes it for an error to report.
struct Interrupted {};

// The terminal has hung up (nothing more can be read from it), whether or not the
// hang-up signal came: the program ends as that signal would end it.
struct HungUp {};

class Terminal final : public Display, public InputSource {
 public:
  // Takes the terminal over: alternate screen, raw keys, mouse. Throws
  // TerminalUnavailable when there is no terminal or curses does not know it.
  Terminal();
  // Gives the terminal back as it was.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int Width() const override;
  int Height() const override;
  void Present(const screen::ScreenBuffer& frame) override;
  std::optional<screen::ScreenBuffer> Snapshot() override;
  void SetClipboard(std::string_view text, lang::Encoding encoding) override;

  // Throw Interrupted on Ctrl+C, HungUp when the terminal has gone.
  InputEvent Next() override;
  std::optional<InputEvent> Poll() override;
  std::uint64_t NowMs() override;
  bool Pending() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qx::term::ncurses
