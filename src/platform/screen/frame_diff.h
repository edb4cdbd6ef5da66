#pragma once
// What has to be written to turn the frame on the screen into the next one, found without
// a terminal: any backend can send it, and tests read it from literal frames. The result
// is the list of things to send in order: where the terminal can scroll a band of rows,
// rows that moved up or down (a topic scrolled by a line) are scrolled rather than
// written again, and the runs of changed cells are then those of the scrolled screen.
#include <optional>
#include <vector>

#include "platform/screen/buffer.h"

namespace qx::screen {

// Cells x to x + length - 1 of row y, to be written from the next frame.
struct Run {
  int y = 0, x = 0, length = 0;
  friend bool operator==(const Run&, const Run&) = default;
};

// Rows top to bottom (from 0, whole rows) scrolled by rows: up when rows > 0 (row y then
// shows what row y + rows showed), down when rows < 0. The rows it uncovers at one end of
// the band show nothing known.
struct Scroll {
  int top = 0, bottom = 0, rows = 0;
  friend bool operator==(const Scroll&, const Scroll&) = default;
};

struct FrameDiff {
  std::optional<Scroll> scroll;  // sent first
  std::vector<Run> runs;         // row by row from the top, left to right within a row
};

// The runs of next that differ from shown. A gap of at most bridge unchanged cells
// between two changes on a row, all in the colours of the cell before the gap, joins
// them into one run: where moving the cursor costs more than a few cells, writing the gap
// again is cheaper than jumping over it. A shown frame of another size (an empty one:
// nothing on the screen is known) changes every cell. With a scrollCost of 0 or more the
// terminal can scroll a band of rows at that price, counted in cells written: a scroll is
// chosen where it saves more cells than that, the one that saves the most.
FrameDiff DiffFrames(const ScreenBuffer& shown, const ScreenBuffer& next, int bridge, int scrollCost = -1);

}  // namespace qx::screen
