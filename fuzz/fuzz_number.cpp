// Any bytes as a number's text and as a double. Reading a text either gives a number or
// Overflow; every number's text has the shape of the language's numbers, reads back to a
// value within its 15 digits, and gives the same text again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/lang/error.h"
#include "platform/lang/number.h"

namespace {

using qx::lang::NumberToText;
using qx::lang::TextToNumber;

void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "fuzz_number: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign character, then digits with at most one point, then an optional "D+nn"/"D-nn";
// at most 15 significant digits.
void CheckShape(const std::string& text) {
  if (text.empty() || (text[0] != ' ' && text[0] != '-')) Fail("no sign character", text);
  std::size_t i = 1, digits = 0, points = 0;
  for (; i < text.size() && text[i] != 'D'; ++i) {
    if (text[i] == '.') {
      ++points;
    } else if (IsDigit(text[i])) {
      ++digits;
    } else {
      Fail("a stray character", text);
    }
  }
  if (digits == 0 || points > 1) Fail("not a number", text);
  if (i < text.size()) {
    if (text.size() < i + 4 || (text[i + 1] != '+' && text[i + 1] != '-')) Fail("exponent", text);
    for (std::size_t j = i + 2; j < text.size(); ++j)
      if (!IsDigit(text[j])) Fail("exponent digits", text);
  }
  const std::string mantissa = text.substr(1, i - 1);
  const std::size_t first = mantissa.find_first_not_of("0.");
  std::size_t significant = 0;
  for (std::size_t j = first == std::string::npos ? mantissa.size() : first; j < mantissa.size(); ++j)
    significant += IsDigit(mantissa[j]) ? 1 : 0;
  if (significant > 15) Fail("more than 15 significant digits", text);
}

// The text of value reads back within the rounding to 15 digits and writes the same text.
void CheckRoundTrip(double value) {
  const std::string text = NumberToText(value);
  CheckShape(text);
  double back = 0;
  try {
    back = TextToNumber(text);
  } catch (const qx::lang::Error&) {
    Fail("a number's own text does not read back", text);
  }
  if (std::fabs(back - value) > std::fabs(value) * 1e-14) Fail("read back too far off", text);
  if (NumberToText(back) != text) Fail("the text is not stable", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckRoundTrip(TextToNumber(text));
  } catch (const qx::lang::Error& e) {
    if (e.code() != qx::lang::ErrorCode::Overflow) Fail("an error other than Overflow", text);
  }
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    if (std::isfinite(value)) CheckRoundTrip(value);
  }
  return 0;
}
