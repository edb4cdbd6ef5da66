#pragma once
// What one mouse report means, once the input decoder has read it from the bytes: SGR
// reports (ESC [ < code ; x ; y M or m) and the X10 bytes of terminals that do not know
// them (ESC [ M and three bytes, each offset by 32) give the same code and cell. X10
// releases do not say which button, so the button held down is remembered.
#include <cstdint>
#include <optional>

#include "platform/term/events.h"

namespace qx::term::ncurses {

// code: the button code (its low bits the button, 4 Shift, 8 Alt, 16 Ctrl, 32 motion,
// 64 the wheel); x and y: the cell, from 0; release: SGR's final 'm'. held is the
// button held down (0 none) and is kept up to date. Nothing for what the runtime does
// not use: motion with no button, the horizontal wheel, extra buttons.
std::optional<MouseEvent> DecodeMouseReport(int code, int x, int y, bool release, int& held,
                                             std::uint64_t timeMs);

}  // namespace qx::term::ncurses
