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
  // A two-column character and its second half change together: the terminal cannot
  // write one half alone.
  const auto pair = [&](int x, int y) {
    return next.At(x, y).wide != 0 && x + 1 < next.Width() && next.At(x + 1, y).trailing;
  };
  const auto same = [&](int x, int y) {
    if (!known || !(shown.At(x, y) == next.At(x, y))) return false;
    if (pair(x, y)) return shown.At(x + 1, y) == next.At(x + 1, y);
    if (next.At(x, y).trailing && x > 0 && pair(x - 1, y)) return shown.At(x - 1, y) == next.At(x - 1, y);
    return true;
  };
  FrameDiff diff;
  for (int y = 0; y < next.Height(); ++y) {
    const size_t rowStart = diff.runs.size();
    for (int x = 0; x < next.Width(); ++x) {
      if (same(x, y)) continue;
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
