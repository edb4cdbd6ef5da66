#pragma once
// The two small interfaces the runtime is given at start-up: where the screen goes and
// where input comes from. ncurses implements both for a real terminal, VirtualTerminal
// for tests.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/lang/utf8.h"
#include "platform/screen/buffer.h"
#include "platform/term/events.h"

namespace qx::term {

class Display {
 public:
  virtual ~Display() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows the frame; sends only what differs from the frame shown before.
  virtual void Present(const screen::ScreenBuffer& frame) = 0;
  // The caller's screen as it was when the program started, when it can be read.
  virtual std::optional<screen::ScreenBuffer> Snapshot() = 0;
  // The terminal's own clipboard, where it has one; text in the given encoding.
  virtual void SetClipboard(std::string_view text, lang::Encoding encoding) = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Blocks until the next event.
  virtual InputEvent Next() = 0;
  // The next event if one has arrived; never waits.
  virtual std::optional<InputEvent> Poll() = 0;
  // Milliseconds on the clock that times the events: from any start, never going back.
  virtual std::uint64_t NowMs() = 0;
  // Whether input is waiting, without taking it: a burst is taken before the next frame.
  virtual bool Pending() = 0;
};

}  // namespace qx::term
