/*
 * Compares, upper-cases, trims, searches and overwrites code-page byte strings. Case work goes
 * through one 256-byte table, so a text keeps its length when upper-cased. The functions that take
 * a position or a count raise IllegalFunctionCall on a bad one before converting it to an unsigned
 * size.
 */
#include "platform/lang/text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/lang/error.h"

namespace qx::lang {
namespace {

// Small letters of code page 850 that have a capital in the same code page. Letters
// without one (y with diaeresis, sharp s, dotless i, micro sign, f with hook) stay.
constexpr std::pair<unsigned char, unsigned char> kAccentedCapitals[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
    {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
    {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
    {0x97, 0xEB}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0}, {0xA3, 0xE9},
    {0xA4, 0xA5}, {0xC6, 0xC7}, {0xD0, 0xD1}, {0xE4, 0xE5}, {0xE7, 0xE8}, {0xEC, 0xED},
};

// Built at compile time. Each byte first maps to itself, then the letters overwrite their entries,
// so bytes without a capital pass through unchanged.
constexpr std::array<unsigned char, 256> kUpper = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  for (auto [small, capital] : kAccentedCapitals) table[small] = capital;
  return table;
}();

}  // namespace

int Compare(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char, so bytes above 127 sort high.
  const int r = a.compare(b);
  return (r > 0) - (r < 0);
}

unsigned char UpperChar(unsigned char c) { return kUpper[c]; }

const std::array<unsigned char, 256>& UpperTable() { return kUpper; }

Text UpperCase(std::string_view s) {
  Text out(s);
  for (char& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return out;
}

bool SameUpperCase(std::string_view a, std::string_view b) {
  // Upper-casing is byte for byte, so texts of different length cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kUpper[static_cast<unsigned char>(a[i])] != kUpper[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

Text TrimLeft(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? Text() : Text(s.substr(first));
}

Text TrimRight(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? Text() : Text(s.substr(0, last + 1));
}

// The text made by TrimRight lives until the end of the full expression, long enough for TrimLeft
// to copy from it.
Text Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

int Search(std::string_view hay, std::string_view needle, int start) {
  if (start < 1) Raise(ErrorCode::IllegalFunctionCall);
  const auto from = static_cast<std::size_t>(start - 1);
  // Equality is let through so that an empty needle is found just after the end: in "abc", start 4
  // gives 4 and start 5 gives 0.
  if (from > hay.size()) return 0;
  const auto at = hay.find(needle, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void Overwrite(Text& s, int position, std::string_view with) {
  if (position < 1) Raise(ErrorCode::IllegalFunctionCall);
  const auto from = static_cast<std::size_t>(position - 1);
  // Past the end nothing is written; this also keeps the size subtraction below from wrapping.
  if (from >= s.size()) return;
  // With "abcdef", position 5 and "XYZ", from is 4 and count 2, which gives "abcdXY".
  const auto count = std::min(with.size(), s.size() - from);
  s.replace(from, count, with.substr(0, count));
}

Text Spaces(int n) {
  if (n < 0) Raise(ErrorCode::IllegalFunctionCall);
  return Text(static_cast<std::size_t>(n), ' ');
}

}  // namespace qx::lang
