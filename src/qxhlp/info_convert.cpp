// The node text is Info's own markup: "* Menu:" starts a menu whose entries are
// "* Label: Node." or "* Node::", "*note Label: Node." and "*note Node::" are
// references (which may run over a line end), node names holding punctuation are quoted
// between DEL bytes, and NUL BS "[" ... NUL BS "]" brackets hidden cookies (index marks,
// images).
#include "qxhlp/info_convert.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace qx::qxhlp {
namespace {

constexpr char kQuote = '\x7f';
constexpr std::string_view kCookieStart("\0\b[", 3), kCookieEnd("\0\b]", 3);
constexpr const char* kNotConverted = "reference to a manual not converted";
constexpr const char* kNoSuchNode = "reference to a node that does not exist";

std::string Collapsed(std::string_view s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Takes the hidden cookies out of a node's text; images leave their alt text, or a mark.
// The text is copied, into out, only when it has a cookie.
std::string_view WithoutCookies(std::string_view body, std::string& out, const std::string& where,
                                const WarningSink& warn) {
  if (body.find(kCookieStart) == std::string_view::npos) return body;
  std::size_t at = 0;
  for (;;) {
    const std::size_t start = body.find(kCookieStart, at);
    if (start == std::string_view::npos) break;
    const std::size_t end = body.find(kCookieEnd, start);
    if (end == std::string_view::npos) break;
    out.append(body.substr(at, start - at));
    const std::string_view cookie = body.substr(start + 3, end - start - 3);
    if (cookie.starts_with("image")) {
      const std::size_t alt = cookie.find("alt=\"");
      std::string text = "[image]";
      if (alt != std::string_view::npos) {
        const std::size_t close = cookie.find('"', alt + 5);
        text = "[";
        text += cookie.substr(alt + 5, close == std::string_view::npos ? std::string_view::npos : close - alt - 5);
        text += ']';
      }
      out += text;
      if (warn) warn({"image", std::string(cookie) + " in " + where});
    }
    at = end + 3;
    // A cookie on a line of its own leaves no empty line behind.
    if ((start == 0 || body[start - 1] == '\n') && at < body.size() && body[at] == '\n') ++at;
  }
  out.append(body.substr(at));
  return out;
}

class NodeWriter {
 public:
  NodeWriter(const std::string& manual, HelpBook& book, const std::vector<std::string>& converted)
      : manual_(manual), book_(book), converted_(converted) {}

  // The key of a reference as written in this manual: "(manual)node", the manual's Top
  // when only the manual is named.
  std::string Key(std::string_view reference) const {
    std::string ref = Collapsed(reference);
    std::string manual = manual_;
    if (!ref.empty() && ref[0] == '(') {
      const std::size_t close = ref.find(')');
      if (close != std::string::npos) {
        manual = ManualName(ref.substr(1, close - 1));
        ref = Collapsed(ref.substr(close + 1));
      }
    }
    if (ref.empty()) ref = "Top";
    return "(" + manual + ")" + ref;
  }

  bool Converted(const std::string& key) const {
    const std::string manual = key.substr(1, key.find(')') - 1);
    for (const std::string& m : converted_)
      if (m == manual) return true;
    return false;
  }

  void AddLink(TopicLine& line, std::string_view reference) {
    const std::string key = Key(reference);
    line.Link(key, Collapsed(reference), Converted(key) ? kNoSuchNode : kNotConverted);
  }

  // Next, Prev and Up as a line of links; "(dir)", the directory of all manuals, is left out.
  void Navigation(const InfoNode& node) {
    TopicLine* line = nullptr;
    const auto add = [&](const char* label, const std::string& ref) {
      if (ref.empty() || Collapsed(ref) == "(dir)") return;
      if (!line) line = &book_.AddLine();
      else line->Text("  ");
      line->Text(label);
      AddLink(*line, ref);
    };
    add("Next: ", node.next);
    add("Prev: ", node.prev);
    add("Up: ", node.up);
  }

  void Body(std::string_view s) {
    bool menu = false;
    std::size_t at = 0;
    TopicLine* line = &book_.AddLine();
    while (at < s.size()) {
      const bool lineStart = at == 0 || s[at - 1] == '\n';
      if (lineStart && s.substr(at).starts_with("* Menu:")) menu = true;
      if (lineStart && menu && s.substr(at).starts_with("* ") && MenuEntry(s, at, *line)) continue;
      const std::size_t end = s.find('\n', at);
      const std::size_t note = FindNote(s, at, end == std::string_view::npos ? s.size() : end);
      if (note != std::string_view::npos) {
        line->Text(s.substr(at, note - at));
        at = note;
        if (Reference(s, at, line)) continue;
        line->Text(s.substr(note, 1));
        at = note + 1;
        continue;
      }
      if (end == std::string_view::npos) {
        line->Text(s.substr(at));
        break;
      }
      line->Text(s.substr(at, end - at));
      at = end + 1;
      if (at < s.size()) line = &book_.AddLine();
    }
  }

 private:
  // "*note" or "*Note" in [at, end), followed by white space.
  static std::size_t FindNote(std::string_view s, std::size_t at, std::size_t end) {
    for (std::size_t i = s.find('*', at); i != std::string_view::npos && i < end; i = s.find('*', i + 1)) {
      if (i + 5 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 'N') && s.substr(i + 2, 3) == "ote" &&
          std::isspace(static_cast<unsigned char>(s[i + 5])))
        return i;
    }
    return std::string_view::npos;
  }

  // A name from at: between quote bytes, or up to one of the stop characters; when dot
  // is set, a full stop ends it only before white space or the end. npos when the name
  // runs past a blank line or too far to be one.
  static std::size_t NameEnd(std::string_view s, std::size_t at, std::string_view stops, bool dot) {
    constexpr std::size_t kLongest = 400;
    for (std::size_t i = at; i < s.size() && i < at + kLongest; ++i) {
      if (s[i] == kQuote && i == at) {
        const std::size_t close = s.find(kQuote, i + 1);
        return close == std::string_view::npos ? close : close + 1;
      }
      if (stops.find(s[i]) != std::string_view::npos) return i;
      if (dot && s[i] == '.' && (i + 1 == s.size() || std::isspace(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == ')'))
        return i;
      if (s[i] == '\n' && i + 1 < s.size() && s[i + 1] == '\n') return std::string_view::npos;
    }
    return std::string_view::npos;
  }

  static std::string_view Unquoted(std::string_view name) {
    if (name.size() >= 2 && name.front() == kQuote && name.back() == kQuote) return name.substr(1, name.size() - 2);
    return name;
  }

  // "Label: Node." or "Node::" from at; sets label, node and the position after them.
  static bool Target(std::string_view s, std::size_t& at, std::string& label, std::string& node, bool menu) {
    // A colon inside a label is followed by more of it, never by white space.
    std::size_t labelEnd = at;
    for (;;) {
      labelEnd = NameEnd(s, labelEnd, menu ? ":\n" : ":", false);
      if (labelEnd == std::string_view::npos || labelEnd >= s.size() || s[labelEnd] != ':') return false;
      if (labelEnd + 1 == s.size() || s[labelEnd + 1] == ':' ||
          std::isspace(static_cast<unsigned char>(s[labelEnd + 1])) || s[at] == kQuote)
        break;
      ++labelEnd;
    }
    label = Collapsed(Unquoted(s.substr(at, labelEnd - at)));
    if (label.empty()) return false;
    if (labelEnd + 1 < s.size() && s[labelEnd + 1] == ':') {
      node = label;
      at = labelEnd + 2;
      return true;
    }
    std::size_t i = labelEnd + 1;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || (!menu && s[i] == '\n'))) ++i;
    std::size_t nodeStart = i;
    // "(manual)" before the node may hold full stops.
    if (i < s.size() && s[i] == '(') {
      const std::size_t close = s.find(')', i);
      if (close == std::string_view::npos) return false;
      i = close + 1;
    }
    const std::size_t nodeEnd = NameEnd(s, i, menu ? ",\t\n" : ",\t", true);
    if (nodeEnd == std::string_view::npos) return false;
    node = Collapsed(Unquoted(s.substr(nodeStart, nodeEnd - nodeStart)));
    if (node.empty()) return false;
    // In a menu the stop only ends the name; in a sentence it is also punctuation.
    at = menu && nodeEnd < s.size() && (s[nodeEnd] == '.' || s[nodeEnd] == ',') ? nodeEnd + 1 : nodeEnd;
    return true;
  }

  bool MenuEntry(std::string_view s, std::size_t& at, TopicLine& line) {
    std::size_t i = at + 2;
    std::string label, node;
    if (!Target(s, i, label, node, true)) return false;
    line.Text("* ");
    if (label != node) line.Text(label + ": ");
    AddLink(line, node);
    at = i;
    return true;
  }

  // A reference at at ("*note"). When it runs over a line end, the punctuation right
  // after it stays with it and the rest goes on a new line, so that lines keep about
  // their width.
  bool Reference(std::string_view s, std::size_t& at, TopicLine*& line) {
    std::size_t i = at + 5;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::string label, node;
    if (!Target(s, i, label, node, false)) return false;
    // "see *note" in the text already says it.
    const bool said = at >= 4 && (s.substr(at - 4, 4) == "see " || s.substr(at - 4, 4) == "See ");
    if (!said) line->Text(s[at + 1] == 'N' ? "See " : "see ");
    if (label != node) line->Text(label + ": ");
    AddLink(*line, node);
    const bool broken = s.substr(at, i - at).find('\n') != std::string_view::npos;
    at = i;
    if (broken) {
      const std::size_t word = std::min(s.size(), s.find_first_of(" \t\n", at));
      line->Text(s.substr(at, word - at));
      at = word;
      while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
      if (at < s.size() && s[at] != '\n') line = &book_.AddLine();
    }
    return true;
  }

  const std::string& manual_;
  HelpBook& book_;
  const std::vector<std::string>& converted_;
};

// The first manual's Top is Contents; another's takes the manual's name.
void ConvertManual(const InfoManual& manual, bool first, const std::vector<std::string>& converted, HelpBook& book,
                   const WarningSink& warn) {
  NodeWriter writer(manual.name, book, converted);
  for (const InfoAnchor& anchor : manual.anchors) book.AddAlias(writer.Key(anchor.name), writer.Key(anchor.node));
  for (const InfoNode& node : manual.nodes) {
    const std::string key = writer.Key(node.name);
    const bool top = Collapsed(node.name) == "Top";
    if (book.Has(key)) {
      // Two nodes of one name: the first is the one references reach.
      if (warn) warn({"node name used twice", key});
    }
    book.AddTopic(book.Has(key) ? key + "\x1f" + std::to_string(book.TopicCount()) : key,
                  top && !first ? manual.name : Collapsed(node.name), manual.name);
    if (top && first) book.SetContents(key);
    writer.Navigation(node);
    std::string uncooked;
    writer.Body(WithoutCookies(node.body, uncooked, key, warn));
  }
}

}  // namespace

void ConvertInfo(const std::vector<InfoManual>& manuals, HelpBook& book, const WarningSink& warn) {
  std::vector<std::string> converted;
  for (const InfoManual& m : manuals) converted.push_back(m.name);
  for (std::size_t k = 0; k < manuals.size(); ++k) {
    try {
      ConvertManual(manuals[k], k == 0, converted, book, warn);
    } catch (const std::bad_alloc&) {
      throw InputOutOfMemory(k);
    }
  }
}

}  // namespace qx::qxhlp
