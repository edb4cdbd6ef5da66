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

// Cells of row y of next equal to those of row from of shown, looking at every step-th
// column and counting each for step.
int SameCells(const ScreenBuffer& shown, int from, const ScreenBuffer& next, int y, int step) {
  if (next.RowEquals(y, shown, from)) return (next.Width() + step - 1) / step * step;
  int same = 0;
  for (int x = 0; x < next.Width(); x += step) same += shown.At(x, from) == next.At(x, y) ? step : 0;
  return same;
}

// The cells a scroll saves, less its cost.
std::int64_t Saved(const ScreenBuffer& shown, const ScreenBuffer& next, const Scroll& s, int cost) {
  std::int64_t saved = -cost;
  for (int y = s.top; y <= s.bottom; ++y) {
    const int from = SourceRow(s, y);
    saved += (from < 0 ? 0 : SameCells(shown, from, next, y, 1)) - SameCells(shown, y, next, y, 1);
  }
  return saved;
}

// Columns looked at while the band and the distance are sought; the one chosen is then
// weighed on every cell.
constexpr int kSampleStep = 4;

// The middle half of a row, where scrolled text is and frames and bars are not: rows
// that moved by a distance show the same middles at that distance.
std::uint64_t Middle(const ScreenBuffer& b, int y) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (int x = b.Width() / 4; x < b.Width() * 3 / 4; ++x) {
    const Cell& c = b.At(x, y);
    h = (h ^ (c.ch | std::uint64_t{c.attr} << 8 | std::uint64_t{c.wide} << 16)) * 1099511628211ull;
  }
  return h;
}

// The scroll that saves the most cells, if any saves more than it costs. For each
// distance, the band is found as the best sum of the rows' savings (a row that shows
// the row it moves to gains, one it uncovers loses what matched there before), from a
// sample of the columns.
std::optional<Scroll> BestScroll(const ScreenBuffer& shown, const ScreenBuffer& next, int cost) {
  const int height = next.Height();
  std::vector<std::int64_t> matched(static_cast<std::size_t>(height) + 1, 0);  // prefix sums
  std::int64_t changed = 0;
  for (int y = 0; y < height; ++y) {
    const int same = SameCells(shown, y, next, y, 1);
    matched[static_cast<std::size_t>(y) + 1] = matched[static_cast<std::size_t>(y)] + same;
    changed += next.Width() - same;
  }
  if (changed <= cost) return std::nullopt;
  std::vector<std::uint64_t> was(static_cast<std::size_t>(height)), now(was.size());
  for (int y = 0; y < height; ++y) {
    was[static_cast<std::size_t>(y)] = Middle(shown, y);
    now[static_cast<std::size_t>(y)] = Middle(next, y);
  }
  // Whether some changed row shows what a row at that distance showed (distance > 0: from
  // below).
  const auto moved = [&](int distance) {
    for (int y = std::max(0, -distance); y < height && y + distance < height; ++y) {
      if (now[static_cast<std::size_t>(y)] == was[static_cast<std::size_t>(y + distance)] &&
          matched[static_cast<std::size_t>(y) + 1] - matched[static_cast<std::size_t>(y)] < next.Width())
        return true;
    }
    return false;
  };
  const auto matchedIn = [&](int from, int to) {  // rows from to to - 1
    return matched[static_cast<std::size_t>(to)] - matched[static_cast<std::size_t>(from)];
  };
  std::optional<Scroll> best;
  std::int64_t bestGain = 0;
  const auto consider = [&](std::int64_t saved, const Scroll& scroll) {
    if (saved <= bestGain) return;
    bestGain = saved;
    best = scroll;
  };
  // Scrolls over more than half the rows leave too little in common to pay.
  for (int rows = 1; rows <= height / 2; ++rows) {
    if (moved(rows)) {
      // Up: the band's last moved row is last, and rows last + 1 to last + rows are
      // uncovered.
      std::int64_t sum = -1;
      int top = 0;
      for (int last = 0; last + rows < height; ++last) {
        const std::int64_t gain = SameCells(shown, last + rows, next, last, kSampleStep) - matchedIn(last, last + 1);
        if (sum < 0) {
          sum = gain;
          top = last;
        } else {
          sum += gain;
        }
        consider(sum - matchedIn(last + 1, last + rows + 1) - cost, Scroll{top, last + rows, rows});
      }
    }
    if (moved(-rows)) {
      // Down: the band's first moved row is first, and rows first - rows to first - 1
      // are uncovered.
      std::int64_t sum = -1;
      int bottom = height - 1;
      for (int first = height - 1; first >= rows; --first) {
        const std::int64_t gain = SameCells(shown, first - rows, next, first, kSampleStep) - matchedIn(first, first + 1);
        if (sum < 0) {
          sum = gain;
          bottom = first;
        } else {
          sum += gain;
        }
        consider(sum - matchedIn(first - rows, first) - cost, Scroll{first - rows, bottom, -rows});
      }
    }
  }
  if (best && Saved(shown, next, *best, cost) <= 0) return std::nullopt;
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
    if (from >= 0 && next.RowEquals(y, shown, from)) continue;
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
