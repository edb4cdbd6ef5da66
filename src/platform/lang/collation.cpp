/*
 * Orders strings by a table of 256 byte weights or, for UTF-8, by folded characters or wcscoll.
 * LoadCollation reads the process's LC_COLLATE setting and sets the two pieces of shared state,
 * the weight table and the plain flag, which the comparisons and the key builders then consult.
 * Until it runs, both stand for the plain order. Sort keys are only comparable with keys built
 * under the same loaded state, and no lock guards that state, so it has to be loaded before other
 * threads compare.
 */
#include "platform/lang/collation.h"

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <numeric>
#include <string>

#include "platform/lang/text.h"
#include "platform/lang/utf8.h"

namespace qx::lang {
namespace {

// Indexed by byte minus 0x80: byte 0x80 takes entry 0, U+00C7, and byte 0xE9 takes entry 0x69,
// U+00DA.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Built on first use, so a comparison made before LoadCollation already finds the upper-casing
// weights.
CollationWeights& ActiveWeights() {
  static CollationWeights weights = UpperCaseWeights();
  return weights;
}

}  // namespace

char32_t Cp850ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kCp850High[byte - 0x80]};
}

bool IsPlainCollation(std::string_view name) {
  if (name == "C" || name == "POSIX") return true;
  if (!name.starts_with("C.")) return false;
  // The codeset is compared in capitals, so "C.utf8" and "C.UTF-8" both count as plain, while "C."
  // with another codeset does not.
  const std::string codeset = UpperCase(name.substr(2));
  return codeset == "UTF-8" || codeset == "UTF8";
}

CollationWeights WeightsFromOrder(const std::function<bool(char32_t, char32_t)>& less) {
  std::array<unsigned char, 256> bytes{};
  std::iota(bytes.begin(), bytes.end(), 0);
  // The sort starts from ascending byte values and is stable, which is what leaves ties in byte
  // order. Each byte gets a rank of its own, 0 to 255, so under these weights only identical
  // strings compare equal, unlike the upper-casing weights.
  std::stable_sort(bytes.begin(), bytes.end(), [&](unsigned char x, unsigned char y) {
    return less(Cp850ToUnicode(x), Cp850ToUnicode(y));
  });
  CollationWeights weights{};
  for (std::size_t rank = 0; rank < bytes.size(); ++rank)
    weights[bytes[rank]] = static_cast<std::uint16_t>(rank);
  return weights;
}

CollationWeights UpperCaseWeights() {
  CollationWeights weights{};
  for (int c = 0; c < 256; ++c) weights[c] = UpperChar(static_cast<unsigned char>(c));
  return weights;
}

int CompareByWeights(const CollationWeights& weights, std::string_view a,
                     std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const int wa = weights[static_cast<unsigned char>(a[i])];
    const int wb = weights[static_cast<unsigned char>(b[i])];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  // Reached when the common part weighs the same: "AB" against "ABC" gives 0 - 1 = -1, and equal
  // lengths give 0.
  return (a.size() > b.size()) - (a.size() < b.size());
}

int Collate(std::string_view a, std::string_view b) {
  return CompareByWeights(ActiveWeights(), a, b);
}

namespace {

bool& PlainCollation() {
  static bool plain = true;
  return plain;
}

std::wstring Wide(std::string_view text, bool fold) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // Next moves pos on; the loop has no step of its own.
    const char32_t c = utf8::Next(text, pos);
    out += static_cast<wchar_t>(fold ? utf8::Fold(c) : c);
  }
  return out;
}

}  // namespace

int CollateUtf8(std::string_view a, std::string_view b) {
  const bool plain = PlainCollation();
  // Case is folded only for the plain order; otherwise the characters go unfolded to wcscoll, and
  // the locale decides how case counts.
  const std::wstring wa = Wide(a, plain), wb = Wide(b, plain);
  if (plain) return wa.compare(wb) < 0 ? -1 : (wa == wb ? 0 : 1);
  const int order = std::wcscoll(wa.c_str(), wb.c_str());
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Weights are ranks of 256 bytes, or capitals: each fits the byte it stands for.
void AppendCollationKey(std::string_view s, Text& keys) {
  // Each byte of s adds one key byte and no terminator follows, so the caller has to know where a
  // key ends. Key bytes must be compared as unsigned.
  const CollationWeights& weights = ActiveWeights();
  for (const char c : s) keys.push_back(static_cast<char>(weights[static_cast<unsigned char>(c)]));
}

// The folded characters, or what wcsxfrm makes of them, each as a number of 4 bytes from
// the highest: compared byte by byte they compare as the characters or wcscmp would.
void AppendCollationKeyUtf8(std::string_view s, Text& keys) {
  std::wstring wide = Wide(s, PlainCollation());
  if (!PlainCollation()) {
    // The first wcsxfrm call only measures; the extra place is for the terminator the second call
    // writes, and the resize to the returned length drops it again.
    std::wstring transformed(std::wcsxfrm(nullptr, wide.c_str(), 0) + 1, L'\0');
    transformed.resize(std::wcsxfrm(transformed.data(), wide.c_str(), transformed.size()));
    wide.swap(transformed);
  }
  for (const wchar_t c : wide) {
    const auto v = static_cast<std::uint32_t>(c);
    // Highest byte first: U+0141 becomes 00 01 01 41 and so sorts after U+0041, 00 00 00 41.
    for (int shift = 24; shift >= 0; shift -= 8) keys.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
}

void LoadCollation() {
  // A null locale argument only asks for the current setting, so the program must have chosen its
  // locale before this call.
  const char* name = std::setlocale(LC_COLLATE, nullptr);
  PlainCollation() = name == nullptr || IsPlainCollation(name);
  if (PlainCollation()) {
    ActiveWeights() = UpperCaseWeights();
    return;
  }
  // wchar_t holds the character itself on this host (glibc: UCS-4).
  ActiveWeights() = WeightsFromOrder([](char32_t x, char32_t y) {
    // wcscoll compares terminated strings, so each character is wrapped in a string of its own.
    const wchar_t wx[2] = {static_cast<wchar_t>(x), L'\0'};
    const wchar_t wy[2] = {static_cast<wchar_t>(y), L'\0'};
    return std::wcscoll(wx, wy) < 0;
  });
}

}  // namespace qx::lang
