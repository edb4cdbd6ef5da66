#pragma once
// From the text screen's colour attribute to what a terminal can show: 16 colours,
// 8 colours with bold and blink for the bright halves, or no colour at all, where
// reverse, bold and underline keep focus, selection and the selected link visible.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/screen/cell.h"

namespace qx::term::ncurses {

enum class ColourMode { Sixteen, Eight, Mono };

ColourMode ChooseColourMode(bool hasColours, int colours, int pairs);

// Curses numbers its colours red before blue; the text screen blue before red.
int CursesColour(int dosColour);

struct Style {
  int fore = -1, back = -1;  // curses colour numbers; -1 in Mono mode
  bool bold = false, blink = false, reverse = false, underline = false;
  friend bool operator==(const Style&, const Style&) = default;
};

Style StyleFor(screen::Attr attr, ColourMode mode);

// Colour pairs handed out as combinations appear. Pair 0 is the terminal's own default
// colours, which need not be grey on black, so it is never handed out.
class PairTable {
 public:
  explicit PairTable(int pairs) : pairs_(pairs) {}
  struct Pair {
    int number;
    bool fresh;  // new: the caller must init_pair it
  };
  // Nothing when the terminal has no pair left.
  std::optional<Pair> For(int fore, int back);

 private:
  int pairs_;
  std::map<std::pair<int, int>, int> numbers_;
};

}  // namespace qx::term::ncurses
