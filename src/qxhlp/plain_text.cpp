/*
 * Turns UTF-8 text, or Latin-1 bytes mixed into it, into code page 437 bytes for help files.
 * AppendAll walks the input, NextChar decodes one character and moves the index, and AppendChar
 * picks what is written: a byte, a spelling from the table, or '?'. Both AppendCp437 overloads and
 * ToCp437 end in that one loop, which keeps no state between calls, so a character split across
 * two calls is read as separate bytes.
 */
#include "qxhlp/plain_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/lang/cp437.h"

namespace qx::qxhlp {
namespace {

// An empty plain drops the character, as for U+00AD. The spellings are ASCII, since they are
// appended without a further conversion.
struct Spelling {
  char32_t c;
  const char* plain;
};

// Sorted by character.
constexpr Spelling kSpellings[] = {
    {U'\u00A0', " "},   {U'\u00A6', "|"},   {U'\u00A8', "\""},  {U'\u00A9', "(C)"},
    {U'\u00AD', ""},    {U'\u00AE', "(R)"}, {U'\u00AF', "-"},   {U'\u00B3', "^3"},
    {U'\u00B4', "'"},   {U'\u00B8', ","},   {U'\u00B9', "^1"},  {U'\u00BE', "3/4"},
    {U'\u00C0', "A"},   {U'\u00C1', "A"},   {U'\u00C2', "A"},   {U'\u00C3', "A"},
    {U'\u00C8', "E"},   {U'\u00CA', "E"},   {U'\u00CB', "E"},   {U'\u00CC', "I"},
    {U'\u00CD', "I"},   {U'\u00CE', "I"},   {U'\u00CF', "I"},   {U'\u00D0', "D"},
    {U'\u00D2', "O"},   {U'\u00D3', "O"},   {U'\u00D4', "O"},   {U'\u00D5', "O"},
    {U'\u00D7', "x"},   {U'\u00D8', "O"},   {U'\u00D9', "U"},   {U'\u00DA', "U"},
    {U'\u00DB', "U"},   {U'\u00DD', "Y"},   {U'\u00DE', "Th"},  {U'\u00E3', "a"},
    {U'\u00F0', "d"},   {U'\u00F5', "o"},   {U'\u00F8', "o"},   {U'\u00FD', "y"},
    {U'\u00FE', "th"},  {U'\u0152', "OE"},  {U'\u0153', "oe"},  {U'\u0160', "S"},
    {U'\u0161', "s"},   {U'\u017D', "Z"},   {U'\u017E', "z"},   {U'\u02C6', "^"},
    {U'\u02DC', "~"},   {U'\u2002', " "},   {U'\u2003', " "},   {U'\u2009', " "},
    {U'\u200B', ""},    {U'\u2010', "-"},   {U'\u2011', "-"},   {U'\u2012', "-"},
    {U'\u2013', "-"},   {U'\u2014', "--"},  {U'\u2015', "--"},  {U'\u2018', "'"},
    {U'\u2019', "'"},   {U'\u201A', ","},   {U'\u201C', "\""},  {U'\u201D', "\""},
    {U'\u201E', "\""},  {U'\u2020', "+"},   {U'\u2021', "++"},  {U'\u2022', "*"},
    {U'\u2026', "..."}, {U'\u2030', "o/oo"}, {U'\u2032', "'"},  {U'\u2033', "\""},
    {U'\u2039', "<"},   {U'\u203A', ">"},   {U'\u2044', "/"},   {U'\u20AC', "EUR"},
    {U'\u2122', "(TM)"}, {U'\u2190', "<-"}, {U'\u2191', "^"},   {U'\u2192', "->"},
    {U'\u2193', "v"},   {U'\u2194', "<->"}, {U'\u21D0', "<="},  {U'\u21D2', "=>"},
    {U'\u2212', "-"},   {U'\u2217', "*"},   {U'\u2260', "!="},  {U'\u2261', "=="},
    {U'\u22C5', "."},   {U'\u2423', "_"},   {U'\u25BA', ">"},   {U'\u25C4', "<"},
    {U'\u27E8', "<"},   {U'\u27E9', ">"},   {U'\uFEFF', ""},    {U'\uFFFD', "?"},
};

// The next character of s from i on, advancing i. Malformed UTF-8 gives the byte as a
// Latin-1 character.
char32_t NextChar(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // The lead byte tells how many bytes follow. C0, C1 and F5 upwards start no valid sequence and
  // get 0, as do stray continuation bytes.
  const std::size_t extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. E2 80 94 starts
  // with 2, becomes 80 hex after the second byte and 2014 hex after the third, the dash written as
  // "--".
  char32_t c = b & (0x3F >> extra);
  bool whole = extra > 0 && i + extra < s.size();
  for (std::size_t k = 1; whole && k <= extra; ++k) {
    whole = (byte(i + k) & 0xC0) == 0x80;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms and surrogates are no characters either.
  if (!whole || (extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF)) {
    // Only one byte is passed over, so what follows is decoded afresh: E9 74 gives U+00E9 and then
    // the letter t.
    ++i;
    return b;
  }
  i += extra + 1;
  return c;
}

// Out: a std::string or a helpfile::LargeArray<char>.
template <class Out>
void AppendChar(Out& out, char32_t c) {
  if (c == '\t') {
    out.push_back('\t');
    return;
  }
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
    out.push_back(' ');
    return;
  }
  if (c < 0x7F) {
    out.push_back(static_cast<char>(c));
    return;
  }
  // A result below 80 hex is not used, since a low byte could be a glyph code that help files take
  // as a mark; such a character goes on to the table.
  if (const auto byte = lang::UnicodeToCp437(c); byte && *byte >= 0x80) {
    out.push_back(static_cast<char>(*byte));
    return;
  }
  const auto* it = std::lower_bound(std::begin(kSpellings), std::end(kSpellings), c,
                                    [](const Spelling& s, char32_t x) { return s.c < x; });
  // lower_bound stops at the first entry not below c, which may be another character.
  if (it != std::end(kSpellings) && it->c == c) {
    out.append(it->plain, std::strlen(it->plain));
    return;
  }
  out.push_back('?');
}

template <class Out>
void AppendAll(Out& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      AppendChar(out, b);
      ++i;
      continue;
    }
    AppendChar(out, NextChar(utf8, i));
  }
}

}  // namespace

void AppendCp437(std::string& out, std::string_view utf8) { AppendAll(out, utf8); }
void AppendCp437(helpfile::LargeArray<char>& out, std::string_view utf8) { AppendAll(out, utf8); }

std::string ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendCp437(out, utf8);
  return out;
}

}  // namespace qx::qxhlp
