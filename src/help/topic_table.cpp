/*
 * Topics sit in a vector indexed from 1, and a hash map from upper-cased name to index answers
 * lookups without walking it.
 */
#include "help/topic_table.h"

#include "platform/lang/text.h"

namespace qx::help {

TopicTable::TopicTable() : entries_(kGrowth + 1) {}

void TopicTable::AddTopic(std::string name, std::int64_t textStart) {
  ++count_;
  // The constructor makes 51 elements, so UpperBound() is 50 and the 51st topic grows the vector
  // to 101.
  if (count_ > UpperBound()) entries_.resize(entries_.size() + kGrowth);
  // Must come before name is moved into the entry.
  byUpperName_.try_emplace(lang::UpperCase(name), count_);
  auto& entry = entries_[static_cast<std::size_t>(count_)];
  entry.name = std::move(name);
  entry.textStart = textStart;
}

void TopicTable::SetLineCount(std::int64_t entry, std::int64_t lines) {
  entries_[static_cast<std::size_t>(entry)].lineCount = lines;
}

void TopicTable::Cut() {
  entries_.resize(static_cast<std::size_t>(count_) + 1);
  entries_.shrink_to_fit();
}

std::int64_t TopicTable::Lookup(std::string_view name) const {
  const auto hit = byUpperName_.find(lang::UpperCase(name));
  return hit == byUpperName_.end() ? 0 : hit->second;
}

}  // namespace qx::help
