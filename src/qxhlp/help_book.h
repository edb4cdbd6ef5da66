#pragma once
// What a converter builds: topics of lines made of text and links, addressed by keys of
// the converter's own (an Info manual and node, a heading's anchor, a page). Writing it
// out turns it into a help file that is valid by construction: names unique in the
// viewer's lookup (letter case aside), every link spelled as its target's name, a topic
// "Contents", no control byte but the link marks, no text line that reads as a header.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qx::qxhlp {

// The width of the help window's text area on an 80-column terminal.
inline constexpr std::size_t kTextWidth = 75;

// One warning of a conversion, by kind, so that a run can count them.
struct Warning {
  std::string kind;     // e.g. "reference to a manual not converted"
  std::string detail;
};
using WarningSink = std::function<void(const Warning&)>;

struct Span {
  std::string text;    // UTF-8; for a link, what to show when its target is missing
  std::string target;  // key of the linked topic; empty for plain text
  std::string missing;  // for a link: the kind of warning when its target is missing
  std::string label;    // for a link: its own text, shown before it unless it is the name
};

struct TopicLine {
  std::vector<Span> spans;
  TopicLine& Text(std::string_view text);
  TopicLine& Link(std::string target, std::string fallback, std::string missing, std::string label = {});
  bool Empty() const { return spans.empty(); }
};

class HelpBook {
 public:
  // Adds a topic; names are UTF-8 and made unique when written. qualifier tells a
  // second topic of the same name from the first ("Invoking (grep)").
  void AddTopic(std::string key, std::string name, std::string qualifier = {});
  // Links to key reach the topic of target (an anchor inside an Info node).
  void AddAlias(std::string key, std::string target) { aliases_.emplace(std::move(key), std::move(target)); }
  // Lines go to the topic added last.
  TopicLine& AddLine();
  // The topic shown as Contents; without one, the first topic.
  void SetContents(const std::string& key) { contents_ = key; }
  bool Has(const std::string& key) const { return index_.count(key) != 0; }
  std::size_t TopicCount() const { return topics_.size(); }

  // Writes the help file, CR LF lines. Links to keys that are no topic become their
  // fallback text and a warning. Returns the number of links written.
  std::int64_t Write(std::ostream& out, const WarningSink& warn) const;

 private:
  // The topic a link to key reaches, or npos.
  std::size_t Resolve(const std::string& key) const;
  struct Topic {
    std::string key, name, qualifier;
    std::vector<TopicLine> lines;
  };
  std::vector<Topic> topics_;
  std::map<std::string, std::size_t> index_;
  std::map<std::string, std::string> aliases_;
  std::string contents_;
};

}  // namespace qx::qxhlp
