#pragma once
// Number <-> text conversions of the language. They never use the locale; only
// FormatNumber follows the user's decimal character.
#include <string>
#include <string_view>

namespace qx::lang {

// " 1500", "-.5", " 1D+15": sign character, at most 15 significant digits rounded half
// up on the exact value, exponent form with "D" outside the plain range. Overflow for an
// infinity or NaN.
std::string NumberToText(double value);

// Reads at most 128 characters after leading blanks; blanks, tabs, CR and LF are skipped
// anywhere; sign, digits, one ".", exponent E/D; "&H"/"&O" integers. Stops at the first
// other character; 0 when nothing was read. Raises Overflow beyond the double range;
// a value too small for a double becomes the nearest denormal or 0. "&H"/"&O" values
// are 16-bit two's complement when they fit 16 bits, else 32-bit; beyond that Overflow.
double TextToNumber(std::string_view text);

// The pattern "#.#": one decimal digit rounded half up, the integer digits only when not
// zero (".5"), and the decimal character of LC_NUMERIC. IllegalFunctionCall for any other
// pattern.
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace qx::lang
