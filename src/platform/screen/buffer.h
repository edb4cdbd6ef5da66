#pragma once
// The cell grid the runtime composes each frame into.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/screen/cell.h"

namespace qx::screen {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  Rect Intersect(const Rect& o) const {
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int right = std::min(x + width, o.x + o.width);
    const int bottom = std::min(y + height, o.y + o.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
  }
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Fills n cells with c. A plain fill of cells compiles to a pass over the row for each
// member; here the first cells are copied whole one by one, and what is filled is then
// copied on in doubling blocks.
inline void FillCells(Cell* first, std::size_t n, const Cell& c) {
  constexpr std::size_t kOneByOne = 32;
  std::size_t done = 0;
  for (; done < n && done < kOneByOne; ++done) std::memcpy(first + done, &c, sizeof(Cell));
  for (; done < n; done *= 2) std::memcpy(first + done, first, std::min(done, n - done) * sizeof(Cell));
}

class ScreenBuffer {
 public:
  ScreenBuffer() = default;
  ScreenBuffer(int width, int height, Cell fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Resize(int width, int height, Cell fill = {});
  void Fill(Cell c);

  Cell& At(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }
  // Whether row y holds the same cells as row `from` of other, a buffer as wide.
  bool RowEquals(int y, const ScreenBuffer& other, int from) const {
    const size_t n = static_cast<size_t>(width_);
    return n == 0 || std::memcmp(cells_.data() + static_cast<size_t>(y) * n, other.cells_.data() + static_cast<size_t>(from) * n,
                                 n * sizeof(Cell)) == 0;
  }
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The bytes of one row (cells with a wide character give '?'), for tests and debugging.
  std::string RowText(int y) const;
  // The characters of one row as UTF-8 (code page bytes as their glyphs, a second half
  // as nothing), for tests.
  std::string RowUtf8(int y) const;

  // Where the terminal's cursor rests once the frame is shown: on the focused thing, which
  // screen readers and braille displays follow.
  Point Cursor() const { return cursor_; }
  void SetCursor(Point p) { cursor_ = p; }

  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Cell> cells_;
  Point cursor_;
};

}  // namespace qx::screen
