/*
 * Sizes the cell grid and turns its rows back into text. The cells lie row after row in one
 * vector, which At indexes unchecked, so both row readers test y first and give an empty text
 * outside the grid.
 */
#include "platform/screen/buffer.h"

#include <algorithm>

#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"

namespace qx::screen {

ScreenBuffer::ScreenBuffer(int width, int height, Cell fill) { Resize(width, height, fill); }

void ScreenBuffer::Resize(int width, int height, Cell fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Overwrites every cell: nothing drawn earlier survives a resize.
  cells_.assign(static_cast<size_t>(width_) * height_, fill);
}

void ScreenBuffer::Fill(Cell c) { FillCells(cells_.data(), cells_.size(), c); }

std::string ScreenBuffer::RowText(int y) const {
  std::string row;
  if (y < 0 || y >= height_) return row;
  row.reserve(width_);
  for (int x = 0; x < width_; ++x) {
    const Cell& c = At(x, y);
    row += c.wide ? '?' : static_cast<char>(c.ch);
  }
  return row;
}

std::string ScreenBuffer::RowUtf8(int y) const {
  std::string row;
  if (y < 0 || y >= height_) return row;
  for (int x = 0; x < width_; ++x) {
    const Cell& c = At(x, y);
    // The wide character before it already covers this column.
    if (c.trailing) continue;
    lang::utf8::Append(row, c.wide != 0 ? c.wide : lang::Cp437ToUnicode(c.ch));
    if (c.mark != 0) lang::utf8::Append(row, c.mark);
  }
  return row;
}

}  // namespace qx::screen
