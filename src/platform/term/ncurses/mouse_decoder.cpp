#include "platform/term/ncurses/mouse_decoder.h"

#include <curses.h>

namespace qx::term::ncurses {
namespace {

struct ButtonBits {
  int button;
  mmask_t pressed, released, clicked;
};

// curses counts left, middle, right; the runtime's buttons are 1 left, 2 right, 4 middle.
constexpr ButtonBits kButtons[] = {
    {1, BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED},
    {4, BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED},
    {2, BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED},
};

}  // namespace

std::vector<MouseEvent> MouseDecoder::Decode(std::uint64_t state, int x, int y,
                                             std::uint64_t timeMs) {
  int shift = 0;
  if (state & BUTTON_SHIFT) shift |= shift::Shift;
  if (state & BUTTON_CTRL) shift |= shift::Ctrl;
  if (state & BUTTON_ALT) shift |= shift::Alt;
  std::vector<MouseEvent> events;
  auto add = [&](MouseEvent::Kind kind, int button) {
    events.push_back(MouseEvent{kind, button, x, y, shift, timeMs});
  };
  if (state & BUTTON4_PRESSED) add(MouseEvent::Kind::WheelUp, 0);
  if (state & BUTTON5_PRESSED) add(MouseEvent::Kind::WheelDown, 0);
  for (const ButtonBits& b : kButtons) {
    if (state & b.pressed) {
      add(MouseEvent::Kind::Press, b.button);
      held_ = b.button;
    }
    // Clicks only come when curses was left to time them itself: still a press and a
    // release, so that nothing is lost.
    if (state & b.clicked) {
      add(MouseEvent::Kind::Press, b.button);
      add(MouseEvent::Kind::Release, b.button);
      held_ = 0;
    }
    if (state & b.released) {
      add(MouseEvent::Kind::Release, b.button);
      held_ = 0;
    }
  }
  if (events.empty() && (state & REPORT_MOUSE_POSITION) && held_ != 0) {
    add(MouseEvent::Kind::Drag, held_);
  }
  return events;
}

}  // namespace qx::term::ncurses
