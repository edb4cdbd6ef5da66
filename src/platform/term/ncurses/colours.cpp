#include "platform/term/ncurses/colours.h"

#include <array>

namespace qx::term::ncurses {
namespace {

constexpr std::array<int, 8> kCursesOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// Perceived brightness (0..255) of the text screen's palette.
constexpr std::array<int, 16> kLuma = {0,  19,  100, 119, 51,  70,  101, 170,
                                       85, 104, 185, 204, 136, 155, 236, 255};

bool Chromatic(int colour) { return colour % 8 != 0 && colour % 8 != 7; }

}  // namespace

ColourMode ChooseColourMode(bool hasColours, int colours, int pairs) {
  if (!hasColours) return ColourMode::Mono;
  // Colours are set directly, not through pairs; the pair count still tells how far an
  // entry's claim of colours can be trusted.
  if (colours >= 16 && pairs >= 16 * 16) return ColourMode::Sixteen;
  if (colours >= 8 && pairs > 1) return ColourMode::Eight;
  return ColourMode::Mono;
}

bool NoColourAsked(const char* value) { return value != nullptr && *value != '\0'; }

int CursesColour(int dosColour) { return kCursesOrder[dosColour & 7] + (dosColour & 8); }

Style StyleFor(screen::Attr attr, ColourMode mode) {
  const int fore = screen::ForeOf(attr), back = screen::BackOf(attr);
  Style s;
  switch (mode) {
    case ColourMode::Sixteen:
      s.fore = CursesColour(fore);
      s.back = CursesColour(back);
      break;
    case ColourMode::Eight:
      s.fore = CursesColour(fore & 7);
      s.back = CursesColour(back & 7);
      s.bold = fore >= 8;
      s.blink = back >= 8;
      break;
    case ColourMode::Mono: {
      // A light background (grey windows, buttons) shows reversed, a dark one plain, so
      // a black selection bar stands out from grey list items; a bright light part is
      // bold (a white link or access key among black text); a coloured foreground on a
      // plain cell is underlined, so that it still differs from white text.
      s.reverse = kLuma[back] > kLuma[fore];
      const int light = s.reverse ? back : fore;
      s.bold = light >= 9;
      s.underline = !s.reverse && Chromatic(fore);
      break;
    }
  }
  return s;
}

}  // namespace qx::term::ncurses
