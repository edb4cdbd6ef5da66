#pragma once
// Turns curses' mouse reports into the runtime's press, release, drag and wheel events.
// curses reports motion without saying which button is held, so the decoder remembers.
#include <cstdint>
#include <vector>

#include "platform/term/events.h"

namespace qx::term::ncurses {

class MouseDecoder {
 public:
  // state is curses' bstate (mmask_t); x and y are cells from 0.
  std::vector<MouseEvent> Decode(std::uint64_t state, int x, int y, std::uint64_t timeMs);
  // The button held down, 0 when none: the backend asks for motion reports meanwhile.
  int Held() const { return held_; }

 private:
  int held_ = 0;
};

}  // namespace qx::term::ncurses
