#include "qxhlp/help_book.h"

#include <ostream>
#include <unordered_set>

#include "helpfile/format.h"
#include "platform/lang/cp437.h"
#include "platform/lang/text.h"
#include "qxhlp/plain_text.h"

namespace qx::qxhlp {
namespace {

constexpr std::size_t kSourceTabStop = 8;  // converted text was laid out with these

// The marks of the book's byte array. Text in code page 437 holds no control byte but the
// tab, so these cannot be text: a line starts with kLine; a link is kLink, its target's
// key and its warning's kind as numbers, its fallback text, then kSame (the label is the
// fallback) or kLabel, the label and kSame.
constexpr char kLine = '\n', kLink = '\x01', kSame = '\x02', kLabel = '\x03';

// A name line: one line, no tabs, no control bytes, never empty.
std::string NameLine(const std::string& utf8) {
  std::string name;
  for (char c : ToCp437(utf8)) name += c == '\t' ? ' ' : c;
  name = lang::Trim(name);
  return name.empty() ? "(untitled)" : name;
}

// Whether a line would be read as a header once its tabs are expanded, fed piece by
// piece: its start is tested as the viewer tests it, the rest only for blanks.
class HeaderProbe {
 public:
  // False once the answer is known to be no.
  bool operator()(std::string_view piece) {
    for (char c : piece) {
      if (start_.size() < kStart) {
        if (c != '\t') start_ += c;
        else start_.append(kSourceTabStop - start_.size() % kSourceTabStop, ' ');
      } else if (c != ' ' && c != '\t') {
        blankRest_ = false;
        return false;
      }
    }
    return true;
  }
  bool Header() const { return blankRest_ && helpfile::IsHeaderLine(start_); }

 private:
  static constexpr std::size_t kStart = 16;  // longer than a header's mark
  std::string start_;
  bool blankRest_ = true;
};

}  // namespace

// The help file's bytes, sent on in blocks; tabs are expanded at the source's stops
// (the viewer's are narrower).
class HelpBook::LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  ~LineWriter() { Flush(); }
  void Raw(std::string_view bytes) {
    if (buffer_.size() + bytes.size() < kBlock) {
      buffer_ += bytes;
      return;
    }
    Flush();
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Text(std::string_view piece) {
    for (char c : piece) {
      if (c != '\t') {
        buffer_ += c;
        ++column_;
      } else {
        const std::size_t blanks = kSourceTabStop - column_ % kSourceTabStop;
        buffer_.append(blanks, ' ');
        column_ += blanks;
      }
      if (buffer_.size() >= kBlock) Flush();
    }
  }
  void EndLine() {
    Raw("\r\n");
    column_ = 0;
  }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::ostream& out_;
  std::string buffer_;
  std::size_t column_ = 0;
};

TopicLine& TopicLine::Text(std::string_view text) {
  AppendCp437(book_.text_, text);
  return *this;
}

TopicLine& TopicLine::Cp437(std::string_view text) {
  book_.Put(text);
  return *this;
}

TopicLine& TopicLine::Link(std::string_view target, std::string_view fallback, std::string_view missing,
                           std::string_view label) {
  book_.text_.push_back(kLink);
  book_.PutNumber(book_.Id(target));
  book_.PutNumber(book_.Kind(missing));
  AppendCp437(book_.text_, fallback);
  if (label != fallback) {
    book_.text_.push_back(kLabel);
    AppendCp437(book_.text_, label);
  }
  book_.text_.push_back(kSame);
  return *this;
}

std::uint32_t HelpBook::Id(std::string_view key) {
  const auto [it, added] = ids_.try_emplace(std::string(key), static_cast<std::uint32_t>(topicOf_.size()));
  if (added) topicOf_.push_back(kNone);
  return it->second;
}

std::uint32_t HelpBook::Kind(std::string_view missing) {
  for (std::size_t k = 0; k < kinds_.size(); ++k)
    if (kinds_[k] == missing) return static_cast<std::uint32_t>(k);
  kinds_.emplace_back(missing);
  return static_cast<std::uint32_t>(kinds_.size() - 1);
}

void HelpBook::PutNumber(std::uint64_t n) {
  for (; n >= 0x80; n >>= 7) text_.push_back(static_cast<char>(0x80 | (n & 0x7F)));
  text_.push_back(static_cast<char>(n));
}

void HelpBook::AddTopic(std::string key, std::string name, std::string qualifier) {
  const std::uint32_t id = Id(key);
  if (topicOf_[id] == kNone) topicOf_[id] = static_cast<std::uint32_t>(topics_.size());
  topics_.push_back({std::move(name), std::move(qualifier), text_.size()});
}

void HelpBook::AddAlias(std::string key, std::string target) {
  const std::uint32_t from = Id(key);
  aliases_.emplace(from, Id(target));
}

TopicLine& HelpBook::AddLine() {
  text_.push_back(kLine);
  return line_;
}

bool HelpBook::Has(const std::string& key) const {
  const auto it = ids_.find(key);
  return it != ids_.end() && topicOf_[it->second] != kNone;
}

std::uint32_t HelpBook::Resolve(std::uint32_t id) const {
  if (topicOf_[id] != kNone) return topicOf_[id];
  const auto alias = aliases_.find(id);
  return alias == aliases_.end() ? kNone : topicOf_[alias->second];
}

// Names first, Contents before all others, so that links can be spelled as their
// targets and no later topic takes a name that is already looked up. A name that is
// taken gets the first free number; the numbers tried for a name are remembered, as
// they stay taken, so that a thousand topics of one name cost no more than a thousand
// of different names.
std::vector<std::string> HelpBook::Names() const {
  std::vector<std::string> names(topics_.size());
  std::unordered_set<std::string> taken;  // upper-cased, as the viewer compares
  std::unordered_map<std::string, int> nextNumber;
  const auto claim = [&](std::size_t i, const std::string& name) {
    if (!taken.insert(lang::UpperCase(name)).second) return false;
    names[i] = name;
    return true;
  };
  const auto contents = ids_.find(contents_);
  const std::size_t first = contents == ids_.end() || topicOf_[contents->second] == kNone ? 0 : topicOf_[contents->second];
  claim(first, "Contents");
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    if (i == first) continue;
    const std::string name = NameLine(topics_[i].name);
    if (claim(i, name)) continue;
    if (!topics_[i].qualifier.empty() && claim(i, name + " (" + NameLine(topics_[i].qualifier) + ")"))
      continue;
    int& next = nextNumber.try_emplace(lang::UpperCase(name), 2).first->second;
    while (!claim(i, name + " (" + std::to_string(next) + ")")) ++next;
    ++next;
  }
  return names;
}

std::int64_t HelpBook::Write(std::ostream& out, const WarningSink& warn) const {
  if (topics_.empty()) return 0;
  const std::vector<std::string> names = Names();
  const char* const bytes = text_.data();
  const auto number = [&](std::uint64_t& at) {
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
      const auto b = static_cast<unsigned char>(bytes[at++]);
      n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (b < 0x80) return n;
    }
  };
  const auto until = [&](std::uint64_t& at, std::uint64_t end, auto stop) {
    const std::uint64_t from = at;
    while (at < end && !stop(bytes[at])) ++at;
    return std::string_view(bytes + from, at - from);
  };
  // The pieces of the line whose mark is at at, as they are written, to piece (which
  // returns false to stop early); the position after the line. linked is told of each
  // link: the kind of its warning when its target is no topic, else null.
  const auto line = [&](std::uint64_t at, std::uint64_t end, auto&& piece, auto&& linked) {
    ++at;
    while (at < end && bytes[at] != kLine) {
      if (bytes[at] != kLink) {
        if (!piece(until(at, end, [](char c) { return c == kLine || c == kLink; }))) return at;
        continue;
      }
      ++at;
      const std::uint32_t target = Resolve(static_cast<std::uint32_t>(number(at)));
      const std::uint64_t kind = number(at);
      const std::string_view fallback = until(at, end, [](char c) { return c == kSame || c == kLabel; });
      std::string_view label = fallback;
      if (bytes[at++] == kLabel) {
        label = until(at, end, [](char c) { return c == kSame; });
        ++at;
      }
      if (target == kNone) {
        linked(&kinds_[kind], fallback);
        if (!piece(fallback)) return at;
        continue;
      }
      const std::string& name = names[target];
      const bool labelled = !label.empty() && lang::UpperCase(label) != lang::UpperCase(name);
      const char start[] = {helpfile::kLinkStart}, stop[] = {helpfile::kLinkEnd};
      if (labelled && !(piece(label) && piece(" ("))) return at;
      if (!(piece({start, 1}) && piece(name) && piece({stop, 1}))) return at;
      if (labelled && !piece(")")) return at;
      linked(nullptr, fallback);
    }
    return at;
  };

  std::int64_t links = 0;
  LineWriter writer(out);
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    writer.Raw(helpfile::kHeader);
    writer.Raw("\r\n");
    writer.Raw(names[i]);
    writer.Raw("\r\n");
    const std::uint64_t end = i + 1 < topics_.size() ? topics_[i + 1].begin : text_.size();
    // A topic without a text line cannot be shown.
    if (topics_[i].begin == end) writer.EndLine();
    for (std::uint64_t at = topics_[i].begin; at < end;) {
      // A text line the viewer would take for a header.
      HeaderProbe probe;
      line(at, end, probe, [](const std::string*, std::string_view) {});
      if (probe.Header()) writer.Raw(" ");
      at = line(
          at, end,
          [&](std::string_view piece) {
            writer.Text(piece);
            return true;
          },
          [&](const std::string* missing, std::string_view fallback) {
            if (!missing) ++links;
            else if (warn) warn({*missing, lang::Cp437ToUtf8(fallback)});
          });
      writer.EndLine();
    }
  }
  return links;
}

}  // namespace qx::qxhlp
