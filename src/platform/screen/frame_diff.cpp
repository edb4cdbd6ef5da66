#include "platform/screen/frame_diff.h"

#include <algorithm>
#include <cstdint>

namespace qx::screen {
namespace {

// Whether the gap before x may be written with the run of the row that ends there.
bool Bridges(const Cell* row, const Run& run, int x, int bridge) {
  const int end = run.x + run.length;
  if (x - end > bridge) return false;
  for (int g = end; g < x; ++g) {
    if (row[g].attr != row[end - 1].attr) return false;
  }
  return true;
}

// Whether the other half of a two-column character in cell x, or of the one whose second
// half it is, is shown too: the terminal cannot write one half alone.
bool HalvesShown(const Cell* was, const Cell* now, int x, int width) {
  const auto pair = [&](int at) { return now[at].wide != 0 && at + 1 < width && now[at + 1].trailing; };
  if (pair(x)) return was[x + 1] == now[x + 1];
  if (now[x].trailing && x > 0 && pair(x - 1)) return was[x - 1] == now[x - 1];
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
  const Cell* was = &shown.At(0, from);
  const Cell* now = &next.At(0, y);
  int same = 0;
  for (int x = 0; x < next.Width(); x += step) same += was[x] == now[x] ? step : 0;
  return same;
}

// The cells a scroll saves, less its cost; shownAlready[y] holds how many cells of row y
// are shown already without it.
std::int64_t Saved(const ScreenBuffer& shown, const ScreenBuffer& next, const Scroll& s, int cost,
                   const std::vector<std::int64_t>& shownAlready) {
  std::int64_t saved = -cost;
  for (int y = s.top; y <= s.bottom; ++y) {
    const int from = SourceRow(s, y);
    saved += (from < 0 ? 0 : SameCells(shown, from, next, y, 1)) - shownAlready[static_cast<std::size_t>(y)];
  }
  return saved;
}

// Columns looked at while the band and the distance are sought; the one chosen is then
// weighed on every cell.
constexpr int kSampleStep = 4;

// Every step-th cell of the middle half of a row, where scrolled text is and frames and
// bars are not: rows that moved by a distance show the same middles at that distance.
std::uint64_t Middle(const ScreenBuffer& b, int y) {
  const Cell* row = &b.At(0, y);
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (int x = b.Width() / 4; x < b.Width() * 3 / 4; x += kSampleStep) {
    const Cell& c = row[x];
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
  std::vector<char> changedRow(static_cast<std::size_t>(height));
  bool anyChanged = false;
  for (int y = 0; y < height; ++y) {
    changedRow[static_cast<std::size_t>(y)] = !next.RowEquals(y, shown, y);
    anyChanged = anyChanged || changedRow[static_cast<std::size_t>(y)];
  }
  if (!anyChanged) return std::nullopt;
  std::vector<std::uint64_t> was(static_cast<std::size_t>(height)), now(was.size());
  for (int y = 0; y < height; ++y) {
    was[static_cast<std::size_t>(y)] = Middle(shown, y);
    if (changedRow[static_cast<std::size_t>(y)]) now[static_cast<std::size_t>(y)] = Middle(next, y);
  }
  // Whether some changed row shows what a row at that distance showed (distance > 0: from
  // below).
  const auto moved = [&](int distance) {
    for (int y = std::max(0, -distance); y < height && y + distance < height; ++y) {
      if (changedRow[static_cast<std::size_t>(y)] &&
          now[static_cast<std::size_t>(y)] == was[static_cast<std::size_t>(y + distance)])
        return true;
    }
    return false;
  };
  // Scrolls over more than half the rows leave too little in common to pay.
  bool anyMoved = false;
  for (int rows = 1; rows <= height / 2 && !anyMoved; ++rows) anyMoved = moved(rows) || moved(-rows);
  // Most frames (a page turned, a dialog opened) have no row that moved: the cells are
  // counted only where a scroll may pay.
  if (!anyMoved) return std::nullopt;
  std::vector<std::int64_t> shownAlready(static_cast<std::size_t>(height)), matched(static_cast<std::size_t>(height) + 1, 0);
  std::int64_t changed = 0;
  for (int y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y);
    shownAlready[row] = changedRow[row] ? SameCells(shown, y, next, y, 1) : next.Width();
    matched[row + 1] = matched[row] + shownAlready[row];  // prefix sums
    changed += next.Width() - shownAlready[row];
  }
  if (changed <= cost) return std::nullopt;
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
  if (best && Saved(shown, next, *best, cost, shownAlready) <= 0) return std::nullopt;
  return best;
}

}  // namespace

FrameDiff DiffFrames(const ScreenBuffer& shown, const ScreenBuffer& next, int bridge, int scrollCost) {
  const bool known = shown.Width() == next.Width() && shown.Height() == next.Height();
  const int width = next.Width();
  FrameDiff diff;
  if (known && scrollCost >= 0) diff.scroll = BestScroll(shown, next, scrollCost);
  diff.runs.reserve(static_cast<std::size_t>(next.Height()) * 2);
  for (int y = 0; y < next.Height(); ++y) {
    const int from = known ? SourceRow(diff.scroll, y) : -1;
    if (from >= 0 && next.RowEquals(y, shown, from)) continue;
    const Cell* now = &next.At(0, y);
    if (from < 0) {
      // Nothing known there: the whole row.
      if (width > 0) diff.runs.push_back(Run{y, 0, width});
      continue;
    }
    const Cell* was = &shown.At(0, from);
    // Cell x is already shown when the row the screen shows there holds it.
    const auto same = [&](int x) {
      return was[x] == now[x] && ((now[x].wide == 0 && !now[x].trailing) || HalvesShown(was, now, x, width));
    };
    for (int x = 0; x < width;) {
      if (same(x)) {
        ++x;
        continue;
      }
      Run run{y, x, 1};
      for (++x; x < width; ++x) {
        if (!same(x)) {
          run.length = x - run.x + 1;
          continue;
        }
        // A gap: the run takes it where the next change is near enough and Bridges allows.
        const int end = run.x + run.length;
        int change = x + 1;
        while (change < width && change - end <= bridge && same(change)) ++change;
        if (change == width || !Bridges(now, run, change, bridge)) break;
        run.length = change - run.x + 1;
        x = change;
      }
      diff.runs.push_back(run);
    }
  }
  return diff;
}

}  // namespace qx::screen
