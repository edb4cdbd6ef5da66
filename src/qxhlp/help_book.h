#pragma once
// What a converter builds: topics of lines made of text and links, addressed by keys of
// the converter's own (an Info manual and node, a heading's anchor, a page). Writing it
// out turns it into a help file that is valid by construction: names unique in the
// viewer's lookup (letter case aside), every link spelled as its target's name, a topic
// "Contents", no control byte but the link marks, no text line that reads as a header.
//
// The lines are kept as they will be written, in code page 437, one byte array for the
// whole book with a link as a short record in it: a converted document costs about the
// size of the help file it becomes, however many pieces its lines are made of.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "helpfile/large_array.h"

namespace qx::qxhlp {

// The width of the help window's text area on an 80-column terminal.
inline constexpr std::size_t kTextWidth = 75;

// One warning of a conversion, by kind, so that a run can count them.
struct Warning {
  std::string kind;     // e.g. "reference to a manual not converted"
  std::string detail;
};
using WarningSink = std::function<void(const Warning&)>;

// Memory ran out while the input of this index (of those converted together) was.
struct InputOutOfMemory : std::bad_alloc {
  explicit InputOutOfMemory(std::size_t i) : input(i) {}
  std::size_t input;
};

class HelpBook;

// The line added last, to which text and links are appended: a line is complete once the
// next one is added.
class TopicLine {
 public:
  // UTF-8 (bytes that are not are taken as Latin-1).
  TopicLine& Text(std::string_view text);
  // Text already in code page 437, as plain_text makes it.
  TopicLine& Cp437(std::string_view text);
  // A link to the topic of key target; fallback is shown when there is none (with a
  // warning of the kind missing), label is shown before the link unless it is the name.
  TopicLine& Link(std::string_view target, std::string_view fallback, std::string_view missing,
                  std::string_view label = {});

 private:
  friend class HelpBook;
  explicit TopicLine(HelpBook& book) : book_(book) {}
  HelpBook& book_;
};

class HelpBook {
 public:
  HelpBook() : line_(*this) {}
  HelpBook(const HelpBook&) = delete;
  HelpBook& operator=(const HelpBook&) = delete;

  // Adds a topic; names are UTF-8 and made unique when written. qualifier tells a
  // second topic of the same name from the first ("Invoking (grep)").
  void AddTopic(std::string key, std::string name, std::string qualifier = {});
  // Links to key reach the topic of target (an anchor inside an Info node).
  void AddAlias(std::string key, std::string target);
  // Lines go to the topic added last.
  TopicLine& AddLine();
  // The topic shown as Contents; without one, the first topic.
  void SetContents(const std::string& key) { contents_ = key; }
  bool Has(const std::string& key) const;
  std::size_t TopicCount() const { return topics_.size(); }

  // Writes the help file, CR LF lines. Links to keys that are no topic become their
  // fallback text and a warning. Returns the number of links written.
  std::int64_t Write(std::ostream& out, const WarningSink& warn) const;

 private:
  friend class TopicLine;
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct Topic {
    std::string name, qualifier;
    std::uint64_t begin;  // of its lines in text_
  };
  class LineWriter;

  std::uint32_t Id(std::string_view key);
  std::uint32_t Kind(std::string_view missing);
  void Put(std::string_view bytes) { text_.append(bytes.data(), bytes.size()); }
  void PutNumber(std::uint64_t n);
  // The topic a link to the key of id reaches, or kNone.
  std::uint32_t Resolve(std::uint32_t id) const;
  std::vector<std::string> Names() const;

  std::vector<Topic> topics_;
  helpfile::LargeArray<char> text_;
  std::unordered_map<std::string, std::uint32_t> ids_;  // every key named, by number
  std::vector<std::uint32_t> topicOf_;                  // by key: its topic, or kNone
  std::map<std::uint32_t, std::uint32_t> aliases_;
  std::vector<std::string> kinds_;  // of the warnings of missing links
  std::string contents_;
  TopicLine line_;
};

}  // namespace qx::qxhlp
