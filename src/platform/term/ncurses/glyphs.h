#pragma once
// Where the locale cannot show a glyph: the terminal's line-drawing set (named by the
// VT100 letters curses' acs_map is indexed by) for the box and block characters, a
// plain ASCII look-alike for the rest. Never a control character.
namespace qx::term::ncurses {

struct Glyph {
  char32_t character = 0;  // drawn as a character (when acs is 0)
  char acs = 0;            // else the line-drawing letter
};

// shown: whether the locale and the terminal can show c as it is.
Glyph ChooseGlyph(char32_t c, bool shown);

}  // namespace qx::term::ncurses
