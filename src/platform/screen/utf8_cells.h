#pragma once
// UTF-8 text as cells: one cell a character, two for a wide one (the second marked as its
// half), combining marks on the cell of their base. C0 controls keep their code page 437
// glyphs, as in every help file; nothing becomes a control character.
#include <string_view>
#include <vector>

#include "platform/screen/cell.h"

namespace qx::screen {

// The cells of text, each a copy of style with its character.
std::vector<Cell> Utf8Cells(std::string_view text, Cell style);

// Puts cells into a row of width cells from column x on; a two-column character whose
// halves would not both land inside 0 .. width - 1 leaves a blank in the half inside.
template <class Put>
void PlaceCells(const std::vector<Cell>& cells, int x, int width, Cell blank, Put&& put) {
  for (std::size_t i = 0; i < cells.size(); ++i, ++x) {
    const bool lead = i + 1 < cells.size() && cells[i + 1].trailing;
    const bool cut = (lead && (x < 0 || x + 1 >= width)) || (cells[i].trailing && (x - 1 < 0 || x >= width));
    if (x < 0 || x >= width) continue;
    put(x, cut ? blank : cells[i]);
  }
}

}  // namespace qx::screen
