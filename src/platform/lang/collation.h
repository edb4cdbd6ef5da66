#pragma once
// The pieces of Collate that do not depend on the process's locale, apart so that the
// weight table can be checked against any ordering of characters.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace qx::lang {

using CollationWeights = std::array<std::uint16_t, 256>;

// The Unicode character a code-page-850 byte stands for (0..127 are ASCII).
char32_t Cp850ToUnicode(unsigned char byte);

// True for the locales that offer no collating table of their own: C, POSIX, C.UTF-8.
bool IsPlainCollation(std::string_view locale_name);

// Weights that order the bytes as their characters order under `less`; characters that
// `less` cannot tell apart are ordered by byte value.
CollationWeights WeightsFromOrder(const std::function<bool(char32_t, char32_t)>& less);

// Weights of the upper-casing order: a byte weighs what its capital does.
CollationWeights UpperCaseWeights();

// Character by character through the weights; a proper prefix is smaller.
int CompareByWeights(const CollationWeights& weights, std::string_view a,
                     std::string_view b);

}  // namespace qx::lang
