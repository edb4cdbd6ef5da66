#pragma once
// Topic names to the first topic of each, compared upper-cased as the viewer looks them
// up. Open addressing over a table of the upper-cased bytes, so that a lookup neither
// allocates nor copies: links are resolved by the million, each with the hash its scan
// worked out while the name's bytes were at hand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::qxhlp {

// The hash of the name upper-cased: it picks the slot, and a name whose hash differs is
// not compared.
std::uint32_t NameHash(std::string_view name);

class NameTable {
 public:
  // For up to names names of bytes bytes in all.
  NameTable(std::size_t names, std::size_t bytes);
  // The first topic of that name (of hash NameHash(name)): topic itself when the name is
  // new. At most the names the table was made for.
  std::int32_t Add(std::string_view name, std::uint32_t hash, std::int32_t topic);
  // The topic of that name, -1 when there is none.
  std::int32_t Find(std::string_view name, std::uint32_t hash) const;
  std::int32_t Find(std::string_view name) const { return Find(name, NameHash(name)); }
  // Ask for what a lookup of the hash reads, ahead of the lookup: the slot where it
  // starts, and (once that has come) the name held there.
  void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
  void PrefetchName(std::uint32_t hash) const {
    __builtin_prefetch(arena_.data() + slots_[hash & (slots_.size() - 1)].start);
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t topic = -1;
    std::uint32_t length = 0;
    std::size_t start = 0;  // in arena_
  };
  bool Same(const Slot& slot, std::string_view name) const;
  std::vector<Slot> slots_;
  std::string arena_;
};

}  // namespace qx::qxhlp
