#include "qxhlp/help_book.h"

#include <ostream>
#include <set>

#include "helpfile/format.h"
#include "platform/lang/text.h"
#include "qxhlp/plain_text.h"

namespace qx::qxhlp {
namespace {

constexpr std::size_t kSourceTabStop = 8;  // converted text was laid out with these

// A name line: one line, no tabs, no control bytes, never empty.
std::string NameLine(const std::string& utf8) {
  std::string name;
  for (char c : ToCp437(utf8)) name += c == '\t' ? ' ' : c;
  name = lang::Trim(name);
  return name.empty() ? "(untitled)" : name;
}

// Tabs to blanks at the source's stops: the viewer's stops are narrower.
void ExpandSourceTabs(std::string& line) {
  if (line.find('\t') == std::string::npos) return;
  std::string out;
  for (char c : line) {
    if (c != '\t') {
      out += c;
      continue;
    }
    out.append(kSourceTabStop - out.size() % kSourceTabStop, ' ');
  }
  line = std::move(out);
}

}  // namespace

TopicLine& TopicLine::Text(std::string_view text) {
  if (!text.empty()) spans.push_back({std::string(text), {}, {}, {}});
  return *this;
}

TopicLine& TopicLine::Link(std::string target, std::string fallback, std::string missing, std::string label) {
  spans.push_back({std::move(fallback), std::move(target), std::move(missing), std::move(label)});
  return *this;
}

void HelpBook::AddTopic(std::string key, std::string name, std::string qualifier) {
  index_.emplace(key, topics_.size());
  topics_.push_back({std::move(key), std::move(name), std::move(qualifier), {}});
}

std::size_t HelpBook::Resolve(const std::string& key) const {
  auto it = index_.find(key);
  if (it == index_.end()) {
    const auto alias = aliases_.find(key);
    if (alias != aliases_.end()) it = index_.find(alias->second);
  }
  return it == index_.end() ? std::string::npos : it->second;
}

TopicLine& HelpBook::AddLine() { return topics_.back().lines.emplace_back(); }

std::int64_t HelpBook::Write(std::ostream& out, const WarningSink& warn) const {
  if (topics_.empty()) return 0;
  // Names first, Contents before all others, so that links can be spelled as their
  // targets and no later topic takes a name that is already looked up.
  std::vector<std::string> names(topics_.size());
  std::set<std::string> taken;  // upper-cased, as the viewer compares
  const auto claim = [&](std::size_t i, const std::string& name) {
    if (!taken.insert(lang::UpperCase(name)).second) return false;
    names[i] = name;
    return true;
  };
  const auto contents = index_.find(contents_);
  const std::size_t first = contents == index_.end() ? 0 : contents->second;
  claim(first, "Contents");
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    if (i == first) continue;
    const std::string name = NameLine(topics_[i].name);
    if (claim(i, name)) continue;
    if (!topics_[i].qualifier.empty() && claim(i, name + " (" + NameLine(topics_[i].qualifier) + ")"))
      continue;
    for (int n = 2; !claim(i, name + " (" + std::to_string(n) + ")"); ++n) {
    }
  }

  std::int64_t links = 0;
  std::string line;
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    out << helpfile::kHeader << "\r\n" << names[i] << "\r\n";
    for (const TopicLine& l : topics_[i].lines) {
      line.clear();
      for (const Span& span : l.spans) {
        if (span.target.empty()) {
          AppendCp437(line, span.text);
          continue;
        }
        const std::size_t target = Resolve(span.target);
        if (target == std::string::npos) {
          if (warn) warn({span.missing, span.text});
          AppendCp437(line, span.text);
          continue;
        }
        const std::string& name = names[target];
        const std::string label = ToCp437(span.label);
        const bool labelled = !label.empty() && lang::UpperCase(label) != lang::UpperCase(name);
        if (labelled) line += label + " (";
        line += helpfile::kLinkStart;
        line += name;
        line += helpfile::kLinkEnd;
        if (labelled) line += ')';
        ++links;
      }
      ExpandSourceTabs(line);
      // A text line the viewer would take for a header.
      if (helpfile::IsHeaderLine(line)) line.insert(0, 1, ' ');
      out << line << "\r\n";
    }
    // A topic without a text line cannot be shown.
    if (topics_[i].lines.empty()) out << "\r\n";
  }
  return links;
}

}  // namespace qx::qxhlp
