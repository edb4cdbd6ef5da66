#include "qxhlp/name_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/lang/text.h"

namespace qx::qxhlp {
namespace {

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

// The word of up to eight bytes upper-cased; ASCII words (the usual ones) without the
// table.
std::uint64_t UpperWord(const char* p, std::size_t n) {
  const std::uint64_t w = Word(p, n);
  constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  if ((w & highs) == 0) {
    const std::uint64_t fromA = w + (0x80 - 'a') * ones, pastZ = w + (0x80 - 'z' - 1) * ones;
    return w - ((fromA & ~pastZ & highs) >> 2);
  }
  const std::array<unsigned char, 256>& upper = lang::UpperTable();
  char bytes[8] = {};
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(upper[static_cast<unsigned char>(p[i])]);
  return Word(bytes, n);
}

}  // namespace

std::uint32_t NameHash(std::string_view name) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ name.size();
  for (std::size_t i = 0; i < name.size(); i += 8) {
    h = (h ^ UpperWord(name.data() + i, std::min<std::size_t>(8, name.size() - i))) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  // The low bits are kept: mix the high ones down.
  h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDULL;
  return static_cast<std::uint32_t>(h ^ (h >> 33));
}

NameTable::NameTable(std::size_t names, std::size_t bytes) {
  std::size_t slots = 16;
  while (slots < names * 2) slots *= 2;
  slots_.resize(slots);
  arena_.reserve(bytes);
}

std::int32_t NameTable::Add(std::string_view name, std::uint32_t hash, std::int32_t topic) {
  const std::array<unsigned char, 256>& upper = lang::UpperTable();
  for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.topic < 0) {
      slot = {hash, topic, static_cast<std::uint32_t>(name.size()), arena_.size()};
      for (char c : name) arena_ += static_cast<char>(upper[static_cast<unsigned char>(c)]);
      return topic;
    }
    if (slot.hash == hash && Same(slot, name)) return slot.topic;
  }
}

std::int32_t NameTable::Find(std::string_view name, std::uint32_t hash) const {
  for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (slot.topic < 0) return -1;
    if (slot.hash == hash && Same(slot, name)) return slot.topic;
  }
}

bool NameTable::Same(const Slot& slot, std::string_view name) const {
  if (slot.length != name.size()) return false;
  const char* stored = arena_.data() + slot.start;
  for (std::size_t i = 0; i < name.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, name.size() - i);
    if (Word(stored + i, n) != UpperWord(name.data() + i, n)) return false;
  }
  return true;
}

}  // namespace qx::qxhlp
