/*
 * Splits a report's code into shift bits, wheel, motion and button, and turns it into one
 * MouseEvent or nothing. The caller owns held: a press sets it, a release clears it, and drags and
 * releases that name no button read it, so reports must be passed in the order they arrived.
 */
#include "platform/term/ncurses/mouse_decoder.h"

namespace qx::term::ncurses {
namespace {

constexpr int kShiftBit = 4, kAltBit = 8, kCtrlBit = 16, kMotionBit = 32, kWheelBit = 64,
              kExtraBit = 128;

// Terminals count left, middle, right; the runtime's buttons are 1 left, 2 right, 4 middle.
constexpr int kButtons[] = {1, 4, 2, 0};

}  // namespace

std::optional<MouseEvent> DecodeMouseReport(int code, int x, int y, bool release, int& held,
                                             std::uint64_t timeMs) {
  if (code < 0 || (code & kExtraBit) || x < 0 || y < 0) return std::nullopt;
  int shift = 0;
  if (code & kShiftBit) shift |= shift::Shift;
  if (code & kAltBit) shift |= shift::Alt;
  if (code & kCtrlBit) shift |= shift::Ctrl;
  auto event = [&](MouseEvent::Kind kind, int button) {
    return MouseEvent{kind, button, x, y, shift, timeMs};
  };
  const int low = code & 3;
  if (code & kWheelBit) {
    if (release || (code & kMotionBit) || low > 1) return std::nullopt;
    return event(low == 0 ? MouseEvent::Kind::WheelUp : MouseEvent::Kind::WheelDown, 0);
  }
  const int button = kButtons[low];
  if (code & kMotionBit) {
    // Code 35 is motion with low bits 3, no button named, so the held one is used.
    const int dragged = button != 0 ? button : held;
    if (dragged == 0) return std::nullopt;
    return event(MouseEvent::Kind::Drag, dragged);
  }
  if (release || button == 0) {
    int released = release ? button : held;
    // With no button known, the release is reported as the left one.
    if (released == 0) released = 1;
    held = 0;
    return event(MouseEvent::Kind::Release, released);
  }
  held = button;
  return event(MouseEvent::Kind::Press, button);
}

}  // namespace qx::term::ncurses
