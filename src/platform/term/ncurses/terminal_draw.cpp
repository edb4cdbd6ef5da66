// Drawing: only the cells that differ from the frame shown before are handed to curses,
// then one refresh. Every cell goes through the glyph table; a caller's-screen character
// that is not printable becomes '?', so no cell can turn into a control sequence.
#include <wctype.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/screen/cp437.h"
#include "platform/term/ncurses/glyphs.h"
#include "platform/term/ncurses/terminal_impl.h"

namespace qx::term::ncurses {
namespace {

attr_t AttrsOf(const Style& s) {
  attr_t a = A_NORMAL;
  if (s.bold) a |= A_BOLD;
  if (s.blink) a |= A_BLINK;
  if (s.reverse) a |= A_REVERSE;
  if (s.underline) a |= A_UNDERLINE;
  return a;
}

bool Printable(char32_t c) {
  const auto w = static_cast<wchar_t>(c);
  return c <= 0x10FFFF && ::iswprint(static_cast<wint_t>(w)) && ::wcwidth(w) == 1;
}

}  // namespace

bool Terminal::Impl::LocaleShows(char32_t c) const {
  if (!Printable(c)) return false;
  if (utf8) return true;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<size_t>(-1);
}

void Terminal::Impl::DrawCell(int x, int y, const screen::Cell& cell) {
  std::optional<Drawn>& drawn = styles[cell.attr];
  if (!drawn) {
    const Style s = StyleFor(cell.attr, mode);
    int pair = 0;
    if (mode != ColourMode::Mono) {
      if (const std::optional<PairTable::Pair> p = pairs.For(s.fore, s.back)) {
        if (p->fresh) init_pair(static_cast<short>(p->number), static_cast<short>(s.fore),
                                  static_cast<short>(s.back));
        pair = p->number;
      }
    }
    drawn = Drawn{AttrsOf(s), pair};
  }
  char32_t c = cell.wide != 0 ? cell.wide : screen::Cp437ToUnicode(cell.ch);
  if (cell.wide != 0 && !Printable(c)) c = U'?';
  const Glyph glyph = ChooseGlyph(c, LocaleShows(c));
  if (glyph.acs != 0) {
    mvaddch(y, x, NCURSES_ACS(glyph.acs));
    mvchgat(y, x, 1, drawn->attrs | A_ALTCHARSET, static_cast<short>(drawn->pair), nullptr);
    return;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, drawn->attrs, static_cast<short>(drawn->pair), nullptr);
  mvadd_wch(y, x, &cc);
}

void Terminal::Impl::Draw(const screen::ScreenBuffer& frame) {
  const bool sameShape = last.Width() == frame.Width() && last.Height() == frame.Height();
  const bool full = fullRedraw || !sameShape;
  if (full) {
    erase();
    clearok(curscr, TRUE);
  }
  const int height = std::min(frame.Height(), LINES);
  const int width = std::min(frame.Width(), COLS);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const screen::Cell& cell = frame.At(x, y);
      if (full || !(last.At(x, y) == cell)) DrawCell(x, y, cell);
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
  last = frame;
  fullRedraw = false;
  if (!pendingClipboard.empty()) {
    ::fflush(file);
    WriteRaw(pendingClipboard);
    pendingClipboard.clear();
  }
}

}  // namespace qx::term::ncurses
