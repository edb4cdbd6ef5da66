#pragma once
// Topic names as the viewer looks them up: the same when both are upper-cased by the
// language's table in a code page 437 file, or folded by Unicode simple case folding in
// a UTF-8 one. The topic table and the check's index of every name hash and compare
// names here, so that the check finds a link's target exactly where the viewer does.
//
// Names are hashed and compared eight bytes at a time, the folding done on the word: a
// word of ASCII letters without a table, of any other bytes of a code page 437 name with
// it; a UTF-8 name beyond ASCII is folded first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/utf8.h"

namespace qx::helpfile {

// The hash of the name's folded form: it picks the slot, and a name whose hash differs is
// not compared.
std::uint32_t NameHash(std::string_view name, lang::Encoding encoding);
// Whether the two names are those of one topic.
bool SameName(std::string_view a, std::string_view b, lang::Encoding encoding);

// Names to the first topic of each, for links resolved by the million, each with the hash
// its scan worked out while the name's bytes were at hand. Open addressing over the folded
// names, so that a lookup neither allocates nor copies (but of a UTF-8 name beyond ASCII).
class NameIndex {
 public:
  // For up to names names of bytes bytes in all.
  NameIndex(std::size_t names, std::size_t bytes, lang::Encoding encoding);
  // The first topic of that name (of hash NameHash(name)): topic itself when the name is
  // new. At most the names the index was made for.
  std::int32_t Add(std::string_view name, std::uint32_t hash, std::int32_t topic);
  // The topic of that name, -1 when there is none.
  std::int32_t Find(std::string_view name, std::uint32_t hash) const;
  std::int32_t Find(std::string_view name) const { return Find(name, NameHash(name, encoding_)); }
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
  std::string arena_;  // the folded names
  lang::Encoding encoding_;
};

}  // namespace qx::helpfile
