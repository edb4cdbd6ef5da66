#include "platform/screen/frame_diff.h"

#include <algorithm>
#include <cstdint>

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

// The row of shown that row y of the screen shows once scroll has been sent; -1 for a
// row it has uncovered.
int SourceRow(const std::optional<Scroll>& scroll, int y) {
  if (!scroll || y < scroll->top || y > scroll->bottom) return y;
  const int from = y + scroll->rows;
  return from < scroll->top || from > scroll->bottom ? -1 : from;
}

int SameCells(const ScreenBuffer& shown, int from, const ScreenBuffer& next, int y) {
  int same = 0;
  for (int x = 0; x < next.Width(); ++x) same += shown.At(x, from) == next.At(x, y) ? 1 : 0;
  return same;
}

// The scroll that saves the most cells, if any saves more than it costs. For each
// distance, the band is found as the best sum of the rows' savings (a row that shows
// the row it moves to gains, one it uncovers loses what matched there before).
std::optional<Scroll> BestScroll(const ScreenBuffer& shown, const ScreenBuffer& next, int cost) {
  const int height = next.Height();
  std::vector<std::int64_t> matched(static_cast<std::size_t>(height) + 1, 0);  // prefix sums
  std::int64_t changed = 0;
  for (int y = 0; y < height; ++y) {
    const int same = SameCells(shown, y, next, y);
    matched[static_cast<std::size_t>(y) + 1] = matched[static_cast<std::size_t>(y)] + same;
    changed += next.Width() - same;
  }
  if (changed <= cost) return std::nullopt;
  const auto matchedIn = [&](int from, int to) {  // rows from to to - 1
    return matched[static_cast<std::size_t>(to)] - matched[static_cast<std::size_t>(from)];
  };
  std::optional<Scroll> best;
  std::int64_t bestGain = 0;
  // Scrolls over more than half the rows leave too little in common to pay.
  for (int rows = 1; rows <= height / 2; ++rows) {
    // Up: the band's last moved row is last, and rows last + 1 to last + rows are uncovered.
    std::int64_t sum = -1;
    int top = 0;
    for (int last = 0; last + rows < height; ++last) {
      const std::int64_t gain = SameCells(shown, last + rows, next, last) - matchedIn(last, last + 1);
      if (sum < 0) {
        sum = gain;
        top = last;
      } else {
        sum += gain;
      }
      const std::int64_t saved = sum - matchedIn(last + 1, last + rows + 1) - cost;
      if (saved > bestGain) {
        bestGain = saved;
        best = Scroll{top, last + rows, rows};
      }
    }
    // Down: the band's first moved row is first, and rows first - rows to first - 1 are
    // uncovered.
    sum = -1;
    int bottom = height - 1;
    for (int first = height - 1; first >= rows; --first) {
      const std::int64_t gain = SameCells(shown, first - rows, next, first) - matchedIn(first, first + 1);
      if (sum < 0) {
        sum = gain;
        bottom = first;
      } else {
        sum += gain;
      }
      const std::int64_t saved = sum - matchedIn(first - rows, first) - cost;
      if (saved > bestGain) {
        bestGain = saved;
        best = Scroll{first - rows, bottom, -rows};
      }
    }
  }
  return best;
}

}  // namespace

FrameDiff DiffFrames(const ScreenBuffer& shown, const ScreenBuffer& next, int bridge, int scrollCost) {
  const bool known = shown.Width() == next.Width() && shown.Height() == next.Height();
  // A two-column character and its second half change together: the terminal cannot
  // write one half alone.
  const auto pair = [&](int x, int y) {
    return next.At(x, y).wide != 0 && x + 1 < next.Width() && next.At(x + 1, y).trailing;
  };
  // Cell x of row y is already shown when row from of shown holds it (-1: no row does).
  const auto same = [&](int x, int y, int from) {
    if (from < 0 || !(shown.At(x, from) == next.At(x, y))) return false;
    if (pair(x, y)) return shown.At(x + 1, from) == next.At(x + 1, y);
    if (next.At(x, y).trailing && x > 0 && pair(x - 1, y)) return shown.At(x - 1, from) == next.At(x - 1, y);
    return true;
  };
  FrameDiff diff;
  if (known && scrollCost >= 0) diff.scroll = BestScroll(shown, next, scrollCost);
  for (int y = 0; y < next.Height(); ++y) {
    const int from = known ? SourceRow(diff.scroll, y) : -1;
    const size_t rowStart = diff.runs.size();
    for (int x = 0; x < next.Width(); ++x) {
      if (same(x, y, from)) continue;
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
