#include "helpfile/topic_names.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/lang/text.h"

namespace qx::helpfile {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;

// Up to eight bytes as one word, the missing ones zero. Short words are gathered by
// shifts: writing bytes to memory and reading them back as a word stalls the processor.
std::uint64_t Word(const char* p, std::size_t n) {
  std::uint64_t w = 0;
  if (n == 8) {
    std::memcpy(&w, p, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  return w;
}

// 0x20 in each byte of an ASCII word that lies in first .. last, 0 in the others: what
// turns a letter into the other case.
std::uint64_t CaseBits(std::uint64_t w, char first, char last) {
  const std::uint64_t from = w + (0x80 - first) * kOnes, past = w + (0x80 - last - 1) * kOnes;
  return (from & ~past & kHighs) >> 2;
}

// The word of up to eight bytes of a code page 437 name upper-cased; ASCII words (the
// usual ones) without the table.
std::uint64_t UpperWord(const char* p, std::size_t n) {
  const std::uint64_t w = Word(p, n);
  if ((w & kHighs) == 0) return w - CaseBits(w, 'a', 'z');
  const std::array<unsigned char, 256>& upper = lang::UpperTable();
  char bytes[8] = {};
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(upper[static_cast<unsigned char>(p[i])]);
  return Word(bytes, n);
}

// The word of up to eight ASCII bytes folded: simple case folding makes capitals small.
std::uint64_t LowerWord(const char* p, std::size_t n) {
  const std::uint64_t w = Word(p, n);
  return w + CaseBits(w, 'A', 'Z');
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The hash of the key whose words keyWord gives.
template <class KeyWord>
std::uint32_t HashOf(std::string_view key, KeyWord keyWord) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ key.size();
  for (std::size_t i = 0; i < key.size(); i += 8) {
    h = (h ^ keyWord(key.data() + i, std::min<std::size_t>(8, key.size() - i))) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  // The low bits are kept: mix the high ones down.
  h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDULL;
  return static_cast<std::uint32_t>(h ^ (h >> 33));
}

// Whether the words of a, put through wordOf, are the words of b put through it (or, for
// b, taken as they are: a key already folded).
template <class WordOfA, class WordOfB>
bool SameWords(std::string_view a, std::string_view b, WordOfA wordOfA, WordOfB wordOfB) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, a.size() - i);
    if (wordOfA(a.data() + i, n) != wordOfB(b.data() + i, n)) return false;
  }
  return true;
}

constexpr auto kUpper = [](const char* p, std::size_t n) { return UpperWord(p, n); };
constexpr auto kLower = [](const char* p, std::size_t n) { return LowerWord(p, n); };
constexpr auto kAsIs = [](const char* p, std::size_t n) { return Word(p, n); };

}  // namespace

std::uint32_t NameHash(std::string_view name, lang::Encoding encoding) {
  if (encoding == lang::Encoding::CodePage437) return HashOf(name, kUpper);
  // An ASCII name folds to itself in small letters: its key is never made.
  if (IsAscii(name)) return HashOf(name, kLower);
  return HashOf(lang::utf8::Fold(name), kAsIs);
}

bool SameName(std::string_view a, std::string_view b, lang::Encoding encoding) {
  if (encoding == lang::Encoding::CodePage437) return SameWords(a, b, kUpper, kUpper);
  if (IsAscii(a) && IsAscii(b)) return SameWords(a, b, kLower, kLower);
  return lang::utf8::Fold(a) == lang::utf8::Fold(b);
}

NameIndex::NameIndex(std::size_t names, std::size_t bytes, lang::Encoding encoding) : encoding_(encoding) {
  std::size_t slots = 16;
  while (slots < names * 2) slots *= 2;
  slots_.resize(slots);
  arena_.reserve(bytes);
}

std::int32_t NameIndex::Add(std::string_view name, std::uint32_t hash, std::int32_t topic) {
  for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.topic < 0) {
      const std::size_t start = arena_.size();
      if (encoding_ == lang::Encoding::CodePage437) {
        const std::array<unsigned char, 256>& upper = lang::UpperTable();
        for (char c : name) arena_ += static_cast<char>(upper[static_cast<unsigned char>(c)]);
      } else {
        arena_ += lang::utf8::Fold(name);
      }
      slot = {hash, topic, static_cast<std::uint32_t>(arena_.size() - start), start};
      return topic;
    }
    if (slot.hash == hash && Same(slot, name)) return slot.topic;
  }
}

std::int32_t NameIndex::Find(std::string_view name, std::uint32_t hash) const {
  for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (slot.topic < 0) return -1;
    if (slot.hash == hash && Same(slot, name)) return slot.topic;
  }
}

bool NameIndex::Same(const Slot& slot, std::string_view name) const {
  const std::string_view held(arena_.data() + slot.start, slot.length);
  if (encoding_ == lang::Encoding::CodePage437) return SameWords(held, name, kAsIs, kUpper);
  if (IsAscii(name)) return SameWords(held, name, kAsIs, kLower);
  return held == lang::utf8::Fold(name);
}

}  // namespace qx::helpfile
