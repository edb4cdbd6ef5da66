#pragma once
// From the text screen's colour attribute to what a terminal can show: 16 colours,
// 8 colours with bold and blink for the bright halves, or no colour at all, where
// reverse, bold and underline keep focus, selection and the selected link visible.
#include <cstdint>

#include "platform/screen/cell.h"

namespace qx::term::ncurses {

enum class ColourMode { Sixteen, Eight, Mono };

ColourMode ChooseColourMode(bool hasColours, int colours, int pairs);
// Whether the value of NO_COLOR asks for no colour: any value but an empty one.
bool NoColourAsked(const char* value);

// Curses numbers its colours red before blue; the text screen blue before red.
int CursesColour(int dosColour);

struct Style {
  int fore = -1, back = -1;  // curses colour numbers; -1 in Mono mode
  bool bold = false, blink = false, reverse = false, underline = false;
  friend bool operator==(const Style&, const Style&) = default;
};

Style StyleFor(screen::Attr attr, ColourMode mode);

}  // namespace qx::term::ncurses
