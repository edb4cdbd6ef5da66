/*
 * Turns a captured screen into a grid of cells, from either of two sources. ParseCapture walks
 * tmux's text once: SkipEscape eats each escape sequence, Rendition keeps the colours that SGR
 * parameters set, and NextUtf8 gives the characters, which are placed with the attribute then in
 * force. ParseVcsa copies a console dump cell by cell instead, after checking that it is as long
 * as its header says. ParsePaneInfo reads the line tmux gives about the pane. Nothing is kept
 * between calls.
 */
#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"
#include "platform/term/ncurses/snapshot.h"

namespace qx::term::ncurses {
namespace {

struct Rgb {
  int r, g, b;
};

// Colours beyond the sixteen were chosen on xterm-like terminals: they are matched
// against xterm's own sixteen, then taken to the text screen's numbering.
constexpr Rgb kAnsiPalette[16] = {
    {0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
    {0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
    {127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// ANSI colour numbers count red before blue.
constexpr int kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr screen::Attr kDefaultAttr = screen::MakeAttr(7, 0);

// The graphic rendition in force while the capture is read.
struct Rendition {
  int fore = 7, back = 0;
  bool foreIsBase = true;  // a colour that bold brightens, as terminals do
  bool bold = false, reverse = false;

  screen::Attr Attr() const {
    int f = fore;
    // With ESC [ 1 ; 34 m, 34 gives kFromAnsi[4] = 1 and bold lifts it to 9. This is worked out
    // here rather than stored in fore, so that 22 can take the brightness back.
    if (bold && foreIsBase && f < 8) f += 8;
    return reverse ? screen::MakeAttr(back, f) : screen::MakeAttr(f, back);
  }

  // 38;5;n and 38;2;r;g;b (48 for the background); returns the parameters used.
  size_t Extended(const std::vector<int>& p, size_t i, int& colour) {
    if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
      colour = ColourOf256(p[i + 2]);
      return 3;
    }
    if (i + 1 < p.size() && p[i + 1] == 2 && i + 4 < p.size()) {
      colour = NearestColour(p[i + 2], p[i + 3], p[i + 4]);
      return 5;
    }
    return p.size() - i;  // malformed: the rest means nothing
  }

  void Apply(const std::vector<int>& p) {
    if (p.empty()) *this = Rendition{};
    for (size_t i = 0; i < p.size();) {
      const int v = p[i];
      size_t used = 1;
      if (v == 0) {
        *this = Rendition{};
      } else if (v == 1) {
        bold = true;
      } else if (v == 22) {
        bold = false;
      } else if (v == 7) {
        reverse = true;
      } else if (v == 27) {
        reverse = false;
      } else if (v >= 30 && v <= 37) {
        fore = kFromAnsi[v - 30];
        foreIsBase = true;
      } else if (v == 39) {
        fore = 7;
        foreIsBase = true;
      } else if (v >= 40 && v <= 47) {
        back = kFromAnsi[v - 40];
      } else if (v == 49) {
        back = 0;
      } else if (v >= 90 && v <= 97) {
        fore = 8 + kFromAnsi[v - 90];
        foreIsBase = false;
      } else if (v >= 100 && v <= 107) {
        back = 8 + kFromAnsi[v - 100];
      } else if (v == 38) {
        used = Extended(p, i, fore);
        foreIsBase = false;
      } else if (v == 48) {
        used = Extended(p, i, back);
      }
      // The numbers that belong to a 38 or 48 are stepped over: in 38;5;1 the last one is a colour
      // index, not bold.
      i += used;
    }
  }
};

// One UTF-8 character from text at i; an invalid byte gives U+FFFD and is skipped alone.
char32_t NextUtf8(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int length = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
  }
  if (length == 0 || i + length > text.size()) {
    ++i;
    return U'\uFFFD';
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Only the first byte is given up, as the one that broke the sequence may start a character:
      // E2 41 gives U+FFFD and then 'A'.
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Two-byte forms need no check here, since 0xC0 and 0xC1 were refused above; E0 80 80 would come
  // out as 0.
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return U'\uFFFD';
  }
  i += length;
  return c;
}

// Skips an escape sequence starting at text[i] (ESC); the parameters and final byte of a
// CSI sequence are returned, final 0 for anything else.
char SkipEscape(std::string_view text, size_t& i, std::vector<int>& params) {
  params.clear();
  ++i;
  if (i >= text.size()) return 0;
  const char kind = text[i++];
  if (kind == '[') {
    bool any = false;
    int value = 0;
    while (i < text.size()) {
      const char c = text[i++];
      if (c >= '0' && c <= '9') {
        // Digits past this bound are dropped, so a value stays below 1000000 and cannot overflow.
        if (value < 100000) value = value * 10 + (c - '0');
        any = true;
      } else if (c == ';' || c == ':') {
        params.push_back(value);
        value = 0;
        // An empty parameter counts as 0: ESC [ ; 1 m gives 0 and 1.
        any = true;
      } else if (c >= 0x40 && c <= 0x7E) {
        if (any) params.push_back(value);
        return c;
      } else if (c < 0x20) {
        return 0;  // broken off
      }
    }
    return 0;
  }
  if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
    // A string up to BEL or ESC backslash.
    while (i < text.size()) {
      const char c = text[i++];
      if (c == '\a') break;
      if (c == '\033' && i < text.size() && text[i] == '\\') {
        ++i;
        break;
      }
    }
  }
  return 0;
}

screen::Cell CellFor(char32_t c, screen::Attr attr) {
  screen::Cell cell;
  cell.attr = attr;
  if (const std::optional<std::uint8_t> b = lang::UnicodeToCp437(c)) {
    cell.ch = *b;
  } else {
    cell.wide = c;
  }
  return cell;
}

}  // namespace

int NearestColour(int r, int g, int b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const long dr = r - kAnsiPalette[i].r, dg = g - kAnsiPalette[i].g, db = b - kAnsiPalette[i].b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // The bright bit is kept and the other three change numbering: pure red is entry 9, so the
  // answer is 8 + 4 = 12.
  return (best & 8) + kFromAnsi[best & 7];
}

int ColourOf256(int index) {
  if (index < 0 || index > 255) return 7;
  if (index < 16) return (index & 8) + kFromAnsi[index & 7];
  if (index < 232) {
    constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    // A cube of six levels per colour, red changing slowest: index 208 is n = 192, levels 5, 2 and
    // 0, so (255, 135, 0).
    const int n = index - 16;
    return NearestColour(kLevels[n / 36], kLevels[(n / 6) % 6], kLevels[n % 6]);
  }
  const int grey = 8 + 10 * (index - 232);
  return NearestColour(grey, grey, grey);
}

screen::ScreenBuffer ParseCapture(std::string_view text, int width, int height) {
  // What the capture does not reach, such as the end of a short line, stays blank in the default
  // colours.
  screen::ScreenBuffer out(width, height, screen::Cell{.ch = ' ', .attr = kDefaultAttr});
  Rendition rendition;
  std::vector<int> params;
  int x = 0, y = 0;
  size_t i = 0;
  while (i < text.size() && y < height) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      // The rendition is not reset at a line end, so a colour runs on into the next row until a
      // sequence changes it.
      ++y;
      x = 0;
      ++i;
      continue;
    }
    if (b == 0x1B) {
      if (SkipEscape(text, i, params) == 'm') rendition.Apply(params);
      continue;
    }
    char32_t c = NextUtf8(text, i);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;  // stray control characters
    int columns = ::wcwidth(static_cast<wchar_t>(c));
    if (columns == 0) {
      // A combining mark rides on the cell of its base, as in the frame; characters that
      // are not drawn vanish.
      if (x > 0 && x <= width && lang::utf8::Shown(c) == c) {
        // When the cell before x is the second half of a double-width character, the mark goes one
        // further back: a base in cells 4 and 5 leaves x at 6, and the mark lands on 4.
        screen::Cell& base = out.At(x - 1, y).trailing && x >= 2 ? out.At(x - 2, y) : out.At(x - 1, y);
        // A cell keeps its first mark; later ones are dropped.
        if (base.mark == 0) base.mark = c;
      }
      continue;
    }
    // wcwidth gives -1 for what the locale cannot print; a one-column '?' holds its place.
    if (columns < 0) {
      c = U'?';
      columns = 1;
    }
    const screen::Attr attr = rendition.Attr();
    if (columns == 2) {
      // A double-width character keeps its two cells, the second marked as its half; one
      // cut by the right edge leaves a blank.
      if (x + 1 < width) {
        out.At(x, y) = screen::Cell{.ch = ' ', .attr = attr, .wide = c};
        out.At(x + 1, y) = screen::Cell{.ch = ' ', .attr = attr, .trailing = true};
      } else if (x < width) {
        out.At(x, y) = screen::Cell{.ch = ' ', .attr = attr};
      }
    } else if (x < width) {
      out.At(x, y) = CellFor(c, attr);
    }
    // x moves on past the right edge too, where nothing is drawn: a long line is cut rather than
    // wrapped.
    x += columns;
  }
  return out;
}

std::optional<CallerScreen> ParseVcsa(std::string_view vcsa,
                                      std::optional<std::string_view> unicode) {
  if (vcsa.size() < 4) return std::nullopt;
  const int rows = static_cast<unsigned char>(vcsa[0]);
  const int columns = static_cast<unsigned char>(vcsa[1]);
  if (rows == 0 || columns == 0) return std::nullopt;
  const size_t cells = static_cast<size_t>(rows) * columns;
  // Checked before the loop, which indexes by the header alone: 25 rows of 80 need 4 + 4000 bytes.
  if (vcsa.size() < 4 + 2 * cells) return std::nullopt;
  // Too short a character dump is ignored whole, and the code page bytes are used instead.
  if (unicode && unicode->size() < 4 * cells) unicode.reset();
  screen::ScreenBuffer out(columns, rows);
  for (size_t k = 0; k < cells; ++k) {
    const auto ch = static_cast<std::uint8_t>(vcsa[4 + 2 * k]);
    const auto attr = static_cast<screen::Attr>(vcsa[5 + 2 * k]);
    screen::Cell cell{.ch = ch, .attr = attr};
    if (unicode) {
      char32_t c = 0;
      // The lowest byte comes first in the dump, so it is read from the last one down: 41 00 00 00
      // is U+0041.
      for (int byte = 3; byte >= 0; --byte) {
        c = (c << 8) | static_cast<unsigned char>((*unicode)[4 * k + byte]);
      }
      if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF) c = U'?';
      cell = CellFor(c, attr);
    }
    out.At(static_cast<int>(k % columns), static_cast<int>(k / columns)) = cell;
  }
  const int x = static_cast<unsigned char>(vcsa[2]), y = static_cast<unsigned char>(vcsa[3]);
  return CallerScreen{std::move(out), std::min(x, columns - 1), std::min(y, rows - 1)};
}

std::optional<PaneInfo> ParsePaneInfo(std::string_view line) {
  const auto number = [](std::string_view digits) -> std::optional<int> {
    // Six digits at most keep n within an int; an empty field or a sign fails the whole line.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int n = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  // Fields are cut from the right, so a space in the terminal's name stays in the name:
  // "/dev/pts/3 10 4" gives "/dev/pts/3", 10 and 4.
  const std::size_t last = line.rfind(' ');
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const std::size_t middle = line.rfind(' ', last - 1);
  if (middle == std::string_view::npos || middle == 0) return std::nullopt;
  const std::optional<int> x = number(line.substr(middle + 1, last - middle - 1));
  const std::optional<int> y = number(line.substr(last + 1));
  if (!x || !y) return std::nullopt;
  return PaneInfo{std::string(line.substr(0, middle)), *x, *y};
}

}  // namespace qx::term::ncurses
