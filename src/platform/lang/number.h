#pragma once
// Number <-> text conversions of the language. They never use the locale; only
// FormatNumber follows the user's decimal character.
#include <string>
#include <string_view>

namespace qx::lang {

// " 1500", "-.5", " 1D+15": sign character, at most 15 significant digits rounded half
// up on the exact value, exponent form with "D" outside the plain range.
std::string NumberToText(double value);

// Reads at most 128 characters after leading blanks; blanks, tabs, CR and LF are skipped
// anywhere; sign, digits, one ".", exponent E/D; "&H"/"&O" integers. Stops at the first
// other character; 0 when nothing was read. Raises Overflow beyond the double range.
double TextToNumber(std::string_view text);

// The pattern "#.#" (one decimal digit) with the decimal character of LC_NUMERIC.
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace qx::lang
