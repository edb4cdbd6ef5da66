#pragma once
// The topic table: for each topic its name line, where its text starts and how many text
// lines it has. Entries count from 1 in file order; entry 0 holds the preamble's line
// count and is never looked up.
//
// Everything the engine asks of the table goes through these members, so that a table
// filled only as far as a request needs can later stand behind the same interface.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qx::help {

struct TopicEntry {
  std::string name;               // the name line exactly as read
  std::int64_t textStart = 0;     // file position (from 1) of the first text line
  std::int64_t lineCount = 0;
};

class TopicTable {
 public:
  static constexpr std::int64_t kGrowth = 50;

  // Elements 0 to 50, all empty.
  TopicTable();

  // Elements 0 to UpperBound(): the room while the table is being filled, the topic count
  // once Cut.
  std::int64_t UpperBound() const { return static_cast<std::int64_t>(entries_.size()) - 1; }
  // Topics added so far.
  std::int64_t Count() const { return count_; }
  const TopicEntry& operator[](std::int64_t i) const { return entries_[static_cast<std::size_t>(i)]; }

  // The next topic, entry Count() + 1; the room grows by 50 when it is full.
  void AddTopic(std::string name, std::int64_t textStart);
  void SetLineCount(std::int64_t entry, std::int64_t lines);
  // Leaves exactly elements 0 to Count().
  void Cut();

  // The first entry whose name equals name when both are upper-cased; 0 when none.
  std::int64_t Lookup(std::string_view name) const;

 private:
  std::vector<TopicEntry> entries_;
  std::int64_t count_ = 0;
  // Upper-cased names, built once as topics are added; the first entry of a name wins.
  std::unordered_map<std::string, std::int64_t> byUpperName_;
};

}  // namespace qx::help
