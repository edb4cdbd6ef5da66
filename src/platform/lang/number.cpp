// Both directions work on exact decimal digits: glibc's printf writes the exact expansion
// of a double when asked for enough digits, and strtod rounds correctly. Neither may see
// the user's locale, so the C locale is used explicitly and the decimal point printf
// writes is never relied upon.
#include "platform/lang/number.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

#include "platform/lang/error.h"

namespace qx::lang {
namespace {

// Enough digits after the point for the exact expansion of every double (at most 767
// significant digits), so that no digit printed has been rounded.
constexpr int kExactDigits = 770;

struct Decimal {
  std::string digits;  // significant digits, the first non-zero
  int exponent = 0;    // value = d.ddd... x 10^exponent
};

// The exact decimal expansion of a finite magnitude > 0.
Decimal ExactDecimal(double magnitude) {
  char buffer[kExactDigits + 32];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits, magnitude);
  Decimal d;
  int i = 0;
  for (; i < n && buffer[i] != 'e'; ++i)
    if (buffer[i] >= '0' && buffer[i] <= '9') d.digits += buffer[i];
  d.exponent = std::atoi(buffer + i + 1);
  return d;
}

// Adds one to a string of decimal digits; a carry out of the first digit lengthens it.
void Increment(std::string& digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) digits.insert(digits.begin(), '1');
  else ++digits[i - 1];
}

// Rounds half up to at most `keep` significant digits and drops trailing zeros.
void RoundHalfUp(Decimal& d, std::size_t keep) {
  if (d.digits.size() > keep) {
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
      Increment(d.digits);
      if (d.digits.size() > keep) ++d.exponent;
    }
  }
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// NumberToText of the largest double.
constexpr long double kLargestText = 1.79769313486232e308L;

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int radix) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  return v < radix ? v : -1;
}

// "&H" and "&O" integers are 16-bit when the value fits 16 bits and 32-bit otherwise,
// both two's complement: &HFFFF is -1, &H10000 is 65536, &HFFFFFFFF is -1 again.
// A value beyond 32 bits is an Overflow.
double RadixInteger(std::string_view digits, int radix) {
  std::uint64_t value = 0;
  for (char c : digits) {
    const int v = DigitValue(c, radix);
    if (v < 0) break;
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(v);
    if (value > 0xFFFFFFFFu) Raise(ErrorCode::Overflow);
  }
  if (value <= 0xFFFFu) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Parses the longest number at the start of s (blanks already removed).
double DecimalNumber(std::string_view s) {
  std::string clean;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
  bool any_digit = false;
  for (; i < s.size() && IsDigit(s[i]); ++i, any_digit = true) clean += s[i];
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    for (; i < s.size() && IsDigit(s[i]); ++i, any_digit = true) clean += s[i];
  }
  if (!any_digit) return 0.0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const std::size_t first_digit = j;
    for (; j < s.size() && IsDigit(s[j]); ++j) exponent += s[j];
    if (j > first_digit) clean += exponent;
  }
  // Underflow gives a denormal or zero, which is what the digits come nearest to.
  const double value = strtod_l(clean.c_str(), nullptr, CLocale());
  if (std::isinf(value)) {
    // The largest doubles are written rounded up to 1.79769313486232D+308, just past the
    // range; their own text must read back, so up to that text it means the largest.
    const long double wide = strtold_l(clean.c_str(), nullptr, CLocale());
    if (std::fabs(wide) > kLargestText) Raise(ErrorCode::Overflow);
    return std::copysign(std::numeric_limits<double>::max(), value);
  }
  return value;
}

}  // namespace

std::string NumberToText(double value) {
  if (!std::isfinite(value)) Raise(ErrorCode::Overflow);
  std::string out(1, value < 0 ? '-' : ' ');
  if (value == 0) return out + '0';

  Decimal d = ExactDecimal(std::fabs(value));
  RoundHalfUp(d, 15);
  const int n = static_cast<int>(d.digits.size());
  const int p = d.exponent + 1;  // digits x 10^e with e = p - n
  const int e = p - n;

  if (e < -15 || e > 15 || p > 15) {
    out += d.digits[0];
    if (n > 1) out += '.' + d.digits.substr(1);
    const int shown = p - 1;
    out += shown < 0 ? "D-" : "D+";
    const std::string magnitude = std::to_string(std::abs(shown));
    if (magnitude.size() < 2) out += '0';
    out += magnitude;
  } else if (p <= 0) {
    out += '.';
    out.append(static_cast<std::size_t>(-p), '0');
    out += d.digits;
  } else if (p >= n) {
    out += d.digits;
    out.append(static_cast<std::size_t>(p - n), '0');
  } else {
    out += d.digits.substr(0, static_cast<std::size_t>(p));
    out += '.';
    out += d.digits.substr(static_cast<std::size_t>(p));
  }
  return out;
}

double TextToNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::string s;
  for (char c : text.substr(start, 128))
    if (!Skipped(c)) s += c;

  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'H' || s[1] == 'h') return RadixInteger(std::string_view(s).substr(2), 16);
    if (s[1] == 'O' || s[1] == 'o') return RadixInteger(std::string_view(s).substr(2), 8);
    return 0.0;
  }
  return DecimalNumber(s);
}

std::string FormatNumber(double value, std::string_view pattern) {
  if (pattern != "#.#") Raise(ErrorCode::IllegalFunctionCall);
  if (!std::isfinite(value)) Raise(ErrorCode::Overflow);

  // Exact fixed-point digits: the integer part, then the fraction after the point.
  const double magnitude = std::fabs(value);
  // At most 309 integer digits, the point and the fraction.
  char buffer[kExactDigits + 320];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", kExactDigits, magnitude);
  const std::string fixed(buffer, static_cast<std::size_t>(length));
  const std::size_t point = fixed.find_first_not_of("0123456789");
  const std::size_t fraction_at = fixed.find_first_of("0123456789", point);

  // Integer digits and one decimal, rounded half up on the next digit.
  std::string digits = fixed.substr(0, point) + fixed[fraction_at];
  if (fixed[fraction_at + 1] >= '5') Increment(digits);
  const char fraction = digits.back();
  digits.pop_back();
  const auto first = digits.find_first_not_of('0');
  const std::string integer = first == std::string::npos ? "" : digits.substr(first);

  std::string out;
  if (value < 0 && (!integer.empty() || fraction != '0')) out += '-';
  out += integer;
  out += std::localeconv()->decimal_point;
  out += fraction;
  return out;
}

}  // namespace qx::lang
