/*
 * Fills a table of topics from a help file as far as each request needs, and finds topics by name.
 * The reading members go through Reading, which lets the scan fill this very table; when the scan
 * reports the end it is dropped, so a null scan_ means that nothing is left to read. Lookup asks
 * the hash index first, which takes in the entries already held, and then compares the entries
 * that arrive as it reads on. entries_ and hashes_ are kept the same length, one element per
 * entry, while names_ holds the text that the entries point into.
 */
#include "helpfile/topic_table.h"

#include <algorithm>
#include <limits>

#include "helpfile/format.h"
#include "helpfile/help_file_scan.h"
#include "helpfile/topic_names.h"
#include "platform/lang/in_parallel.h"

namespace qx::helpfile {
namespace {

// A power of two, and grown by doubling only, because a hash is turned into a slot by masking it
// with the slot count less one.
constexpr std::size_t kFirstSlots = 64;

// A lookup's stretches, read in pieces side by side (bench row "10. Following a link to
// the last topic"): the first one as long as a couple of megabytes for every processor,
// each next one eight times as long, up to a length that reaches any file.
constexpr std::int64_t kFirstStretch = std::int64_t{64} << 20;
// The stretches run 2^26, 2^29, 2^32 and so on up to 2^50 bytes; the bound keeps the eightfold
// step from overflowing.
constexpr std::int64_t kLastStretch = std::int64_t{1} << 50;

}  // namespace

TopicTable::TopicTable() : entries_(kGrowth + 1), hashes_(kGrowth + 1) {}

TopicTable::TopicTable(lang::Encoding encoding) : TopicTable() { encoding_ = encoding; }

TopicTable::TopicTable(int fd, lang::Encoding encoding) : TopicTable() {
  encoding_ = encoding;
  scan_ = std::make_unique<HelpFileScan>(fd, FirstLineOffset(encoding));
}

std::uint32_t TopicTable::HashOf(std::string_view name) const { return NameHash(name, encoding_); }

TopicTable::TopicTable(TopicTable&&) noexcept = default;
TopicTable& TopicTable::operator=(TopicTable&&) noexcept = default;
TopicTable::~TopicTable() = default;

template <class Read>
bool TopicTable::Reading(Read read) {
  // Tested before scan_, which a failure also leaves null: the other way round, a table whose read
  // failed would pass for one read to its end.
  if (failure_) std::rethrow_exception(failure_);
  if (!scan_) return false;
  try {
    if (read()) return true;
  } catch (...) {
    failure_ = std::current_exception();
    scan_.reset();
    throw;
  }
  scan_.reset();
  // A file without topics keeps its empty places, as a failed registration leaves them.
  if (count_ > 0) Cut();
  return false;
}

bool TopicTable::ReadNextTopic() {
  return Reading([this] { return scan_->Next(*this); });
}

void TopicTable::ReadThroughEntry(std::int64_t i) {
  while (count_ <= i && ReadNextTopic()) {
  }
}

void TopicTable::ReadToHeading(std::int64_t i) {
  while (count_ < i && ReadNextTopic()) {
  }
}

void TopicTable::ReadToEnd() { ReadUntil(std::numeric_limits<std::int64_t>::max()); }

void TopicTable::ReadUntil(std::int64_t until) {
  Reading([&] { return scan_->ReadOn(*this, until, lang::Processors()); });
}

bool TopicTable::HasTopics() {
  while (count_ == 0 && ReadNextTopic()) {
  }
  return count_ > 0;
}

std::int64_t TopicTable::UpperBound() {
  ReadToEnd();
  // Once a file with topics is read, Cut has left count_ + 1 elements and this is the topic count.
  // An empty table still answers 50.
  return static_cast<std::int64_t>(entries_.size()) - 1;
}

std::int64_t TopicTable::Count() {
  ReadToEnd();
  return count_;
}

TopicEntry TopicTable::operator[](std::int64_t i) {
  ReadThroughEntry(i);
  // The reference is taken after the read, since adding topics can move entries_. The name is
  // returned as a copy for the same reason: names_ moves as it grows.
  const Entry& e = entries_[static_cast<std::size_t>(i)];
  return {std::string(NameOf(i)), e.textStart, e.lineCount};
}

TopicHeading TopicTable::Heading(std::int64_t i) {
  ReadToHeading(i);
  const Entry& e = entries_[static_cast<std::size_t>(i)];
  return {std::string(NameOf(i)), e.textStart};
}

std::int64_t TopicTable::Lookup(std::string_view name) {
  const std::uint32_t hash = HashOf(name);
  std::int64_t found = Find(name, hash);
  // Topics read from here on come after every one already held, so the first match
  // among them is the first of the file.
  const auto firstAmongNew = [&](std::int64_t from) {
    // Goes by hashes_ and the names directly, as these entries are not in the index yet; the next
    // Lookup puts them there.
    for (std::int64_t i = from; found == 0 && i <= count_; ++i)
      if (hashes_[static_cast<std::size_t>(i)] == hash && SameName(i, name)) found = i;
  };
  // Fixed before the loop: the scan goes topic by topic for one piece's length from where it
  // stands, so that a name close by does not cost a whole stretch. Each step adds one topic, so
  // only entry count_ needs comparing.
  const std::int64_t near = scan_ ? scan_->Offset() + HelpFileScan::kPieceBytes : 0;
  while (found == 0 && scan_ && scan_->Offset() < near && ReadNextTopic()) firstAmongNew(count_);
  for (std::int64_t stretch = kFirstStretch; found == 0 && scan_; stretch = std::min(stretch * 8, kLastStretch)) {
    // Taken before the read, which moves count_ past many topics at once.
    const std::int64_t from = count_ + 1;
    ReadUntil(scan_->Offset() + stretch);
    firstAmongNew(from);
  }
  return found;
}

void TopicTable::AddTopic(std::string_view name, std::int64_t textStart) {
  ++count_;
  // Element 0 is not a topic, so 51 elements hold topics 1 to 50, and the 51st topic makes them
  // 101.
  if (count_ >= static_cast<std::int64_t>(entries_.size())) {
    entries_.resize(entries_.size() + kGrowth);
    hashes_.resize(entries_.size());
  }
  const auto i = static_cast<std::size_t>(count_);
  // The name's start is the length of names_ before the name is appended, so this comes first. The
  // line count stays 0 until SetLineCount gives it.
  entries_[i] = {names_.size(), name.size(), textStart, 0};
  names_.append(name);
  hashes_[i] = HashOf(name);
}

void TopicTable::SetLineCount(std::int64_t entry, std::int64_t lines) {
  entries_[static_cast<std::size_t>(entry)].lineCount = lines;
}

void TopicTable::Append(std::span<const TopicTable> pieces, std::span<const std::int64_t> counts) {
  // The names of entries 1 to count of a piece lie end to end from its first one on.
  const auto namesOf = [](const TopicTable& piece, std::int64_t count) {
    const Entry& last = piece.entries_[static_cast<std::size_t>(count)];
    return std::string_view(piece.names_).substr(piece.entries_[1].nameStart,
                                                 last.nameStart + last.nameLength - piece.entries_[1].nameStart);
  };
  std::size_t added = 0, bytes = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // A piece without entries has no name range: namesOf reads entry 1 and the last one.
    if (counts[k] == 0) continue;
    added += static_cast<std::size_t>(counts[k]);
    bytes += namesOf(pieces[k], counts[k]).size();
  }
  std::size_t next = static_cast<std::size_t>(count_) + 1;
  if (next + added > entries_.size()) {
    entries_.resize(next + added);
    hashes_.resize(entries_.size());
  }
  // All room is made before anything is copied, so a memory failure leaves count_ and the entries
  // held as they were.
  names_.reserve(names_.size() + bytes);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (counts[k] == 0) continue;
    const TopicTable& piece = pieces[k];
    // Taken before the append below. With 100 bytes in names_ and a piece whose names start at 0,
    // the shift is 100, and a name at 7 in the piece is found at 107 here.
    const std::uint64_t shift = names_.size() - piece.entries_[1].nameStart;
    names_.append(namesOf(piece, counts[k]));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(counts[k]); ++i, ++next) {
      // Text starts are taken over unchanged, so the pieces must already hold them as positions in
      // the whole file.
      entries_[next] = piece.entries_[i];
      entries_[next].nameStart += shift;
      hashes_[next] = piece.hashes_[i];
    }
  }
  count_ += static_cast<std::int64_t>(added);
}

void TopicTable::Cut() {
  entries_.resize(static_cast<std::size_t>(count_) + 1);
  entries_.shrink_to_fit();
  hashes_.resize(entries_.size());
  hashes_.shrink_to_fit();
  names_.shrink_to_fit();
}

// The view points into names_ and holds only until a name is added.
std::string_view TopicTable::NameOf(std::int64_t i) const {
  const Entry& e = entries_[static_cast<std::size_t>(i)];
  return std::string_view(names_).substr(e.nameStart, e.nameLength);
}

bool TopicTable::SameName(std::int64_t i, std::string_view name) const {
  return helpfile::SameName(NameOf(i), name, encoding_);
}

std::int64_t TopicTable::Find(std::string_view name, std::uint32_t hash) {
  IndexNewEntries();
  if (slots_.empty()) return 0;
  const std::size_t mask = slots_.size() - 1;
  // The walk ends because the index is at most half full, so an empty slot is met sooner or later;
  // it proves that the name is not there.
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const Slot slot = slots_[s];
    if (slot.entry == 0) return 0;
    if (slot.hash == hash && SameName(slot.entry, name)) return slot.entry;
  }
}

void TopicTable::IndexNewEntries() {
  if (indexed_ == count_) return;
  // At least two slots per entry: 32 entries fit in 64 slots, while 100 entries need 200 and get
  // 256. Entries that repeat a name are counted too, though they take no slot.
  std::size_t slots = std::max(kFirstSlots, slots_.size());
  while (static_cast<std::size_t>(count_) * 2 > slots) slots *= 2;
  if (slots != slots_.size()) Rehash(slots);
  const std::size_t mask = slots_.size() - 1;
  for (std::int64_t i = indexed_ + 1; i <= count_; ++i) {
    const std::uint32_t hash = hashes_[static_cast<std::size_t>(i)];
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
      const Slot slot = slots_[s];
      if (slot.entry == 0) {
        slots_[s] = {static_cast<std::uint32_t>(i), hash};
        break;
      }
      if (slot.hash == hash && SameName(slot.entry, NameOf(i))) break;  // the first of a name wins
    }
  }
  indexed_ = count_;
}

void TopicTable::Rehash(std::size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  // The names in the old slots all differ, so each goes to the first free slot from its stored
  // hash on, with no name compared.
  for (const Slot slot : old) {
    if (slot.entry == 0) continue;
    std::size_t s = slot.hash & mask;
    while (slots_[s].entry != 0) s = (s + 1) & mask;
    slots_[s] = slot;
  }
}

}  // namespace qx::helpfile
