/*
 * Turns text into cells in one pass from left to right; a zero-width character can change a cell
 * already pushed, and a two-column one pushes a lead cell and a trailing half.
 */
#include "platform/screen/utf8_cells.h"

#include "platform/lang/utf8.h"

namespace qx::screen {

std::vector<Cell> Utf8Cells(std::string_view text, Cell style) {
  namespace utf8 = lang::utf8;
  std::vector<Cell> cells;
  cells.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[pos]);
    Cell cell = style;
    cell.trailing = false;
    cell.mark = 0;
    if (byte < 0x80) {
      ++pos;
      cell.ch = byte;
      cell.wide = 0;
      cells.push_back(cell);
      continue;
    }
    // Next has to move pos past the character, as nothing else on this path does.
    const char32_t c = utf8::Next(text, pos);
    const char32_t shown = utf8::Shown(c);
    const int width = utf8::Width(c);
    if (width == 0) {
      // A mark goes on its base (one mark a cell); characters that are not drawn vanish.
      if (shown != 0 && !cells.empty()) {
        // After a two-column character the last cell is its trailing half, so the mark goes one
        // further back: with two cells, to cells[0].
        Cell& base = cells.back().trailing && cells.size() >= 2 ? cells[cells.size() - 2] : cells.back();
        if (base.mark == 0) base.mark = shown;
      }
      continue;
    }
    cell.ch = ' ';
    cell.wide = shown;
    cells.push_back(cell);
    if (width == 2) {
      Cell half = style;
      half.ch = ' ';
      half.wide = 0;
      half.mark = 0;
      half.trailing = true;
      cells.push_back(half);
    }
  }
  return cells;
}

}  // namespace qx::screen
