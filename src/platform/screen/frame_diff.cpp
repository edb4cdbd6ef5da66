#include "platform/screen/frame_diff.h"

namespace qx::screen {
namespace {

// Whether the gap before x on row y may be written with the run that ends there.
bool Bridges(const ScreenBuffer& next, const Run& run, int x, int bridge) {
  const int end = run.x + run.length;
  if (x - end > bridge) return false;
  const Attr attr = next.At(end - 1, run.y).attr;
  for (int g = end; g < x; ++g) {
    if (next.At(g, run.y).attr != attr) return false;
  }
  return true;
}

}  // namespace

FrameDiff DiffFrames(const ScreenBuffer& shown, const ScreenBuffer& next, int bridge) {
  const bool known = shown.Width() == next.Width() && shown.Height() == next.Height();
  FrameDiff diff;
  for (int y = 0; y < next.Height(); ++y) {
    const size_t rowStart = diff.runs.size();
    for (int x = 0; x < next.Width(); ++x) {
      if (known && shown.At(x, y) == next.At(x, y)) continue;
      if (diff.runs.size() > rowStart && Bridges(next, diff.runs.back(), x, bridge)) {
        diff.runs.back().length = x - diff.runs.back().x + 1;
      } else {
        diff.runs.push_back(Run{y, x, 1});
      }
    }
  }
  return diff;
}

}  // namespace qx::screen
