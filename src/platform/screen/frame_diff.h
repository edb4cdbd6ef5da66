#pragma once
// What has to be written to turn the frame on the screen into the next one, found without
// a terminal: any backend can send it, and tests read it from literal frames. The result
// is the list of things to send in order, so that other ways of changing the screen than
// writing cells can take their place in it.
#include <vector>

#include "platform/screen/buffer.h"

namespace qx::screen {

// Cells x to x + length - 1 of row y, to be written from the next frame.
struct Run {
  int y = 0, x = 0, length = 0;
  friend bool operator==(const Run&, const Run&) = default;
};

struct FrameDiff {
  std::vector<Run> runs;  // row by row from the top, left to right within a row
};

// The runs of next that differ from shown. A gap of at most bridge unchanged cells
// between two changes on a row, all in the colours of the cell before the gap, joins
// them into one run: where moving the cursor costs more than a few cells, writing the gap
// again is cheaper than jumping over it. A shown frame of another size (an empty one:
// nothing on the screen is known) changes every cell.
FrameDiff DiffFrames(const ScreenBuffer& shown, const ScreenBuffer& next, int bridge);

}  // namespace qx::screen
