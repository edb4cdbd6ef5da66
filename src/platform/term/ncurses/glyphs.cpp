/*
 * Turns one code point into something the terminal can draw, in order of preference: the character
 * itself, a letter of the line-drawing set, an ASCII look-alike, and last a question mark.
 * ChooseGlyph walks down this order and asks Find about the two constant tables in turn, where 0
 * means not listed. Find searches by halving, so both tables keep their entries in ascending code
 * point order. Nothing is remembered between calls.
 */
#include "platform/term/ncurses/glyphs.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qx::term::ncurses {
namespace {

using Entry = std::pair<char32_t, char>;

// Double and mixed lines fall back to the single ones: the only lines VT100 has.
constexpr Entry kAcs[] = {
    {U'\u00A3', '}'}, {U'\u00B0', 'f'}, {U'\u00B1', 'g'}, {U'\u00B7', '~'}, {U'\u03C0', '{'},
    {U'\u2022', '~'}, {U'\u2190', ','}, {U'\u2191', '-'}, {U'\u2192', '+'}, {U'\u2193', '.'},
    {U'\u2219', '~'}, {U'\u2264', 'y'}, {U'\u2265', 'z'}, {U'\u2500', 'q'}, {U'\u2502', 'x'},
    {U'\u250C', 'l'}, {U'\u2510', 'k'}, {U'\u2514', 'm'}, {U'\u2518', 'j'}, {U'\u251C', 't'},
    {U'\u2524', 'u'}, {U'\u252C', 'w'}, {U'\u2534', 'v'}, {U'\u253C', 'n'}, {U'\u2550', 'q'},
    {U'\u2551', 'x'}, {U'\u2552', 'l'}, {U'\u2553', 'l'}, {U'\u2554', 'l'}, {U'\u2555', 'k'},
    {U'\u2556', 'k'}, {U'\u2557', 'k'}, {U'\u2558', 'm'}, {U'\u2559', 'm'}, {U'\u255A', 'm'},
    {U'\u255B', 'j'}, {U'\u255C', 'j'}, {U'\u255D', 'j'}, {U'\u255E', 't'}, {U'\u255F', 't'},
    {U'\u2560', 't'}, {U'\u2561', 'u'}, {U'\u2562', 'u'}, {U'\u2563', 'u'}, {U'\u2564', 'w'},
    {U'\u2565', 'w'}, {U'\u2566', 'w'}, {U'\u2567', 'v'}, {U'\u2568', 'v'}, {U'\u2569', 'v'},
    {U'\u256A', 'n'}, {U'\u256B', 'n'}, {U'\u256C', 'n'}, {U'\u2580', '0'}, {U'\u2584', '0'},
    {U'\u2588', '0'}, {U'\u258C', '0'}, {U'\u2590', '0'}, {U'\u2591', 'h'}, {U'\u2592', 'a'},
    {U'\u2593', 'a'}, {U'\u25A0', '0'}, {U'\u25B2', '-'}, {U'\u25BA', '+'}, {U'\u25BC', '.'},
    {U'\u25C4', ','}, {U'\u2666', '`'},
};

// Must stay sorted by code point: an entry out of place can be missed, or make Find miss its
// neighbours. It starts at U+00A0, so the controls 0x7F to 0x9F have no match here.
constexpr Entry kAscii[] = {
    {U'\u00A0', ' '}, {U'\u00A1', '!'}, {U'\u00A2', 'c'}, {U'\u00A5', 'Y'}, {U'\u00A7', 'S'},
    {U'\u00AA', 'a'}, {U'\u00AB', '<'}, {U'\u00AC', '-'}, {U'\u00B2', '2'}, {U'\u00B5', 'u'},
    {U'\u00B6', 'P'}, {U'\u00BA', 'o'}, {U'\u00BB', '>'}, {U'\u00BC', '/'}, {U'\u00BD', '/'},
    {U'\u00BF', '?'}, {U'\u00C4', 'A'}, {U'\u00C5', 'A'}, {U'\u00C6', 'A'}, {U'\u00C7', 'C'},
    {U'\u00C9', 'E'}, {U'\u00D1', 'N'}, {U'\u00D6', 'O'}, {U'\u00DC', 'U'}, {U'\u00DF', 's'},
    {U'\u00E0', 'a'}, {U'\u00E1', 'a'}, {U'\u00E2', 'a'}, {U'\u00E4', 'a'}, {U'\u00E5', 'a'},
    {U'\u00E6', 'a'}, {U'\u00E7', 'c'}, {U'\u00E8', 'e'}, {U'\u00E9', 'e'}, {U'\u00EA', 'e'},
    {U'\u00EB', 'e'}, {U'\u00EC', 'i'}, {U'\u00ED', 'i'}, {U'\u00EE', 'i'}, {U'\u00EF', 'i'},
    {U'\u00F1', 'n'}, {U'\u00F2', 'o'}, {U'\u00F3', 'o'}, {U'\u00F4', 'o'}, {U'\u00F6', 'o'},
    {U'\u00F7', '/'}, {U'\u00F9', 'u'}, {U'\u00FA', 'u'}, {U'\u00FB', 'u'}, {U'\u00FC', 'u'},
    {U'\u00FF', 'y'}, {U'\u0192', 'f'}, {U'\u0393', 'G'}, {U'\u0398', 'O'}, {U'\u03A3', 'E'},
    {U'\u03A6', 'O'}, {U'\u03A9', 'O'}, {U'\u03B1', 'a'}, {U'\u03B4', 'd'}, {U'\u03B5', 'e'},
    {U'\u03C3', 's'}, {U'\u03C4', 't'}, {U'\u03C6', 'f'}, {U'\u203C', '!'}, {U'\u207F', 'n'},
    {U'\u20A7', 'P'}, {U'\u2194', '-'}, {U'\u2195', '|'}, {U'\u21A8', '|'}, {U'\u221A', 'v'},
    {U'\u221E', '8'}, {U'\u221F', 'L'}, {U'\u2229', 'n'}, {U'\u2248', '~'}, {U'\u2261', '='},
    {U'\u2302', '^'}, {U'\u2310', '-'}, {U'\u2320', '|'}, {U'\u2321', '|'}, {U'\u25AC', '-'},
    {U'\u25CB', 'o'}, {U'\u25D8', '#'}, {U'\u25D9', '#'}, {U'\u263A', 'o'}, {U'\u263B', 'o'},
    {U'\u263C', '*'}, {U'\u2640', '+'}, {U'\u2642', '>'}, {U'\u2660', '*'}, {U'\u2663', '*'},
    {U'\u2665', '*'}, {U'\u266A', 'd'}, {U'\u266B', 'd'},
};

template <size_t N>
char Find(const Entry (&table)[N], char32_t c) {
  const auto it = std::lower_bound(std::begin(table), std::end(table), c,
                                   [](const Entry& e, char32_t v) { return e.first < v; });
  // lower_bound gives the first entry not below c, which may be another character or the end.
  // U+2501 lands on U+2502 in kAcs, and only the equality test makes that 0 instead of 'x'.
  return it != std::end(table) && it->first == c ? it->second : 0;
}

}  // namespace

Glyph ChooseGlyph(char32_t c, bool shown) {
  if (c >= 0x20 && c < 0x7F) return {c, 0};
  // Controls are refused even when shown is true, because writing one could move the cursor or
  // start an escape sequence. Neither table lists them, so they come out as '?'.
  const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
  if (shown && !control) return {c, 0};
  // The line-drawing set goes first: U+2554, a double corner, becomes 'l' with character left at
  // 0, which tells the caller to use acs.
  if (const char acs = Find(kAcs, c)) return {0, acs};
  const char ascii = Find(kAscii, c);
  return {static_cast<char32_t>(ascii ? ascii : '?'), 0};
}

}  // namespace qx::term::ncurses
