#pragma once
// The topic table: for each topic its name line, where its text starts and how many text
// lines it has. Entries count from 1 in file order; entry 0 holds the preamble's line
// count and is never looked up.
//
// A table made from a help file is read from it only as far as a request needs: a lookup
// until the name's first topic, an entry until that entry's end (the next header), the
// bounds and the count to the end of the file. Past its first couple of megabytes a
// lookup reads on in stretches, each eight times as long as the one before; the rest of
// the file and such stretches are read in pieces side by side. Every answer is the one
// the whole file would give, so callers never see how far the scan has got. Names are
// kept end to end in one text, with a hash index on their folded form (topic_names.h): a
// lookup folds the name asked for and, on a hash match, the one it meets. The index takes
// in the names read since the last lookup when the next one comes, so that a scan
// through many topics costs no more than their hashes.
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/utf8.h"

namespace qx::helpfile {

class HelpFileScan;

struct TopicEntry {
  std::string name;               // the name line exactly as read
  std::int64_t textStart = 0;     // file position (from 1) of the first text line
  std::int64_t lineCount = 0;
};

// What is known of an entry once its header has been read.
struct TopicHeading {
  std::string name;
  std::int64_t textStart = 0;
};

class TopicTable {
 public:
  static constexpr std::int64_t kGrowth = 50;

  // Elements 0 to 50, all empty, and nothing to read; names compared as text of that
  // encoding.
  TopicTable();
  explicit TopicTable(lang::Encoding encoding);
  // The table of the help file open on fd, which it reads through its own duplicate of
  // the descriptor (qx::lang::Error when that cannot be made). A UTF-8 file is read past
  // its byte order mark, and its names are compared by Unicode simple case folding.
  explicit TopicTable(int fd, lang::Encoding encoding = lang::Encoding::CodePage437);
  TopicTable(TopicTable&&) noexcept;
  TopicTable& operator=(TopicTable&&) noexcept;
  ~TopicTable();

  // The members below read the file as far as they need, which fills the table: none of
  // them is const. A read failure raises qx::lang::Error, a memory failure
  // std::bad_alloc, and the table then raises the same error for every later request
  // that would read on.

  // Whether the file holds at least one topic.
  bool HasTopics();
  // Elements 0 to UpperBound(): the topic count once the file is read to its end (the
  // table is then cut), else the room while a table is filled by hand.
  std::int64_t UpperBound();
  std::int64_t Count();
  TopicEntry operator[](std::int64_t i);
  // Entry i as far as its header tells: the table is read up to that header only, not on
  // through the topic's text.
  TopicHeading Heading(std::int64_t i);
  // The first entry whose name equals name when both are upper-cased (folded, in a UTF-8
  // file); 0 when none.
  std::int64_t Lookup(std::string_view name);

  // Filling: the next topic, entry Count() + 1; the room grows by 50 when it is full.
  void AddTopic(std::string_view name, std::int64_t textStart);
  void SetLineCount(std::int64_t entry, std::int64_t lines);
  // Entries 1 to counts[k] of each table pieces[k] in turn, filled by hand for the same
  // encoding, with their line counts, as the next ones; room is made for all at once.
  void Append(std::span<const TopicTable> pieces, std::span<const std::int64_t> counts);
  // Leaves exactly elements 0 to Count().
  void Cut();

  lang::Encoding NameEncoding() const { return encoding_; }

 private:
  struct Entry {
    std::uint64_t nameStart = 0, nameLength = 0;  // in names_
    std::int64_t textStart = 0, lineCount = 0;
  };

  // Reads one more topic from the file; false once it has been read to its end.
  bool ReadNextTopic();
  // Runs read (true: there is more to read) and, at the end of the file, lets the scan
  // go and cuts the table; a failure is kept and raised for every later read.
  template <class Read>
  bool Reading(Read read);
  // Reads on until entry i is complete: a later header, or the end, has been met.
  void ReadThroughEntry(std::int64_t i);
  // Reads on until entry i's header has been met.
  void ReadToHeading(std::int64_t i);
  void ReadToEnd();
  // Reads on at least to the topics whose headers lie before byte offset until.
  void ReadUntil(std::int64_t until);

  std::string_view NameOf(std::int64_t i) const;
  std::uint32_t HashOf(std::string_view name) const;
  // Entry i's name is name, letter case aside as the file's encoding folds it.
  bool SameName(std::int64_t i, std::string_view name) const;
  // The first entry of that name among those read so far; 0 when none.
  std::int64_t Find(std::string_view name, std::uint32_t hash);
  // Puts the entries read since the last time into the hash index.
  void IndexNewEntries();
  void Rehash(std::size_t slots);

  std::vector<Entry> entries_;
  std::string names_;
  std::int64_t count_ = 0;
  std::vector<std::uint32_t> hashes_;  // per entry, NameHash of the name
  // Open addressing; entry 0 is an empty slot. The hash is kept beside the entry so that
  // a probe reads one place.
  struct Slot {
    std::uint32_t entry = 0, hash = 0;
  };
  std::vector<Slot> slots_;
  std::int64_t indexed_ = 0;  // entries 1 to indexed_ are in the index
  std::unique_ptr<HelpFileScan> scan_;  // null once the file is read
  std::exception_ptr failure_;
  lang::Encoding encoding_ = lang::Encoding::CodePage437;
};

}  // namespace qx::helpfile
