#pragma once
// A screen cell is a code-page byte plus a colour attribute. The caller's screen (the
// desktop snapshot) and the text of a UTF-8 help file hold characters beyond the code
// page: that case is explicit, and a character two columns wide takes its cell and the
// next, which is marked as its second half.
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qx::screen {

// Low nibble: foreground colour 0..15; high nibble: background colour 0..15.
using Attr = std::uint8_t;
constexpr Attr MakeAttr(int fore, int back) {
  return static_cast<Attr>((fore & 15) | ((back & 15) << 4));
}
constexpr int ForeOf(Attr a) { return a & 15; }
constexpr int BackOf(Attr a) { return (a >> 4) & 15; }

// No padding between the members: rows of cells compare as bytes (the frame diff does).
struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = MakeAttr(7, 0);
  // Underlined where the terminal can: marks the selected link whatever the palette.
  bool underline = false;
  // The second column of the two-column character in the cell before; shows nothing of
  // its own (a blank when that cell holds no such character).
  bool trailing = false;
  char32_t wide = 0;  // non-zero: a Unicode character, shown instead of ch
  char32_t mark = 0;  // a combining mark drawn on wide

  // Equal members are equal bytes: one compare of the whole cell.
  friend bool operator==(const Cell& a, const Cell& b) { return std::memcmp(&a, &b, sizeof(Cell)) == 0; }
};
static_assert(std::has_unique_object_representations_v<Cell>);

}  // namespace qx::screen
