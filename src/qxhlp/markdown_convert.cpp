// Two passes of md4c over each document: the first collects the headings, so that the
// second knows every topic's name when it writes a link to it (the link then shows the
// name, and the link's own text only where it says something else).
#include "qxhlp/markdown_convert.h"

#include <md4c.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>

#include "platform/lang/utf8.h"
#include "qxhlp/plain_text.h"

namespace qx::qxhlp {
namespace {

constexpr unsigned kDialect = MD_DIALECT_GITHUB;
constexpr const char* kNoHeading = "link to a heading that does not exist";
constexpr std::size_t kWordPiece = 1 << 12;  // bytes of a word converted at once

std::string_view View(const MD_CHAR* text, MD_SIZE size) { return {text, size}; }
std::string_view View(const MD_ATTRIBUTE& a) { return {a.text, a.size}; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Named and numeric character references; an unknown one stays as written.
std::string Entity(std::string_view e) {
  static const std::map<std::string_view, std::string_view> kNamed = {
      {"&amp;", "&"},  {"&lt;", "<"},       {"&gt;", ">"},       {"&quot;", "\""},
      {"&apos;", "'"}, {"&nbsp;", "\u00a0"}, {"&copy;", "\u00a9"}, {"&mdash;", "\u2014"},
      {"&ndash;", "\u2013"}, {"&hellip;", "\u2026"}};
  if (const auto it = kNamed.find(e); it != kNamed.end()) return std::string(it->second);
  // "&#65;" has size 5 and gives the digits substr(2, 2), "65"; "&#x41;" has size 6 and gives
  // substr(3, 2), "41". Both become "A".
  if (e.size() > 3 && e[1] == '#') {
    const bool hex = e[2] == 'x' || e[2] == 'X';
    const std::string digits(e.substr(hex ? 3 : 2, e.size() - (hex ? 4 : 3)));
    char* end = nullptr;
    const unsigned long c = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // The whole of digits must have been read and the value must lie in 1 to 0x10FFFF; otherwise
    // the reference falls through and stays as written.
    if (!digits.empty() && end && *end == '\0' && c > 0 && c <= 0x10FFFF) {
      std::string out;
      lang::utf8::Append(out, static_cast<char32_t>(c));
      return out;
    }
  }
  return std::string(e);
}

// Columns are counted in the code page 437 form, because the size of the UTF-8 text would count a
// character of several bytes more than once.
std::size_t Width(std::string_view utf8) { return ToCp437(utf8).size(); }

// md4c is C: no exception may pass through its frames. A callback that runs out of
// memory asks md4c to stop and marks its handler failed, and so does every callback
// after it: md4c may go on to the next block, and does not always return the callback's
// answer.
template <class Handler, class F>
int Guarded(void* self, F&& f) {
  Handler& handler = *static_cast<Handler*>(self);
  if (handler.failed) return 1;
  try {
    f(handler);
    return 0;
  } catch (const std::bad_alloc&) {
    handler.failed = true;
    return 1;
  }
}

// name: the document's, for the message when it is longer than md4c can take.
template <class Handler>
void Parse(const std::string& name, std::string_view text, const MD_PARSER& parser, Handler& handler) {
  if (text.size() > std::numeric_limits<MD_SIZE>::max())
    throw std::runtime_error(name + ": too large to convert (4 GiB at most)");
  if (md_parse(text.data(), static_cast<MD_SIZE>(text.size()), &parser, &handler) != 0 || handler.failed)
    throw std::bad_alloc();
}

// The text has its blanks collapsed. The key is the document's name, "#" and the anchor, as in
// "guide.md#first-steps".
struct Heading {
  unsigned level;
  std::string text, key;
};

// Pass one: the headings of a document, with the keys links use for them.
class HeadingCollector {
 public:
  explicit HeadingCollector(const std::string& document) : document_(document) {}
  bool failed = false;  // memory ran out in a callback
  std::vector<Heading> Collect(std::string_view text) {
    MD_PARSER parser{};
    parser.flags = kDialect;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return Guarded<HeadingCollector>(self, [&](HeadingCollector& c) {
        if (type == MD_BLOCK_H) c.Enter(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
      });
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* self) {
      return Guarded<HeadingCollector>(self, [&](HeadingCollector& c) {
        if (type == MD_BLOCK_H) c.Leave();
      });
    };
    parser.enter_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.leave_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* t, MD_SIZE size, void* self) {
      return Guarded<HeadingCollector>(self, [&](HeadingCollector& c) { c.Text(type, View(t, size)); });
    };
    Parse(document_, text, parser, *this);
    return std::move(headings_);
  }

 private:
  void Enter(unsigned level) {
    inside_ = true;
    level_ = level;
    text_.clear();
  }
  void Leave() {
    inside_ = false;
    std::string text;
    for (char c : text_) {
      if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
      text += c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Repeated anchors are told apart as the usual renderers do: "-1", "-2", ...
    std::string anchor = HeadingAnchor(text);
    // A new anchor starts at 0 and stays bare. Three headings "Setup" give "setup", "setup-1" and
    // "setup-2".
    if (const int n = used_[anchor]++; n > 0) anchor += "-" + std::to_string(n);
    headings_.push_back({level_, text, document_ + "#" + anchor});
  }
  void Text(MD_TEXTTYPE type, std::string_view t) {
    // Text outside headings is of no use to this pass.
    if (!inside_) return;
    if (type == MD_TEXT_ENTITY) text_ += Entity(t);
    else if (type == MD_TEXT_SOFTBR || type == MD_TEXT_BR) text_ += ' ';
    else if (type != MD_TEXT_HTML) text_ += t;
  }

  const std::string& document_;
  std::vector<Heading> headings_;
  std::map<std::string, int> used_;
  bool inside_ = false;
  unsigned level_ = 0;
  std::string text_;
};

// Pass two: the document's blocks as topic lines.
class Renderer {
 public:
  Renderer(const MarkdownDocument& doc, const std::vector<Heading>& headings,
           const std::map<std::string, std::string>& names, const std::vector<std::string>& documents,
           HelpBook& book, const WarningSink& warn)
      : doc_(doc), headings_(headings), names_(names), documents_(documents), book_(book), warn_(warn) {}
  bool failed = false;  // memory ran out in a callback

  void Render() {
    MD_PARSER parser{};
    parser.flags = kDialect;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return Guarded<Renderer>(self, [&](Renderer& r) { r.EnterBlock(type, detail); });
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return Guarded<Renderer>(self, [&](Renderer& r) { r.LeaveBlock(type, detail); });
    };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* self) {
      return Guarded<Renderer>(self, [&](Renderer& r) { r.EnterSpan(type, detail); });
    };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* self) {
      return Guarded<Renderer>(self, [&](Renderer& r) { r.LeaveSpan(type); });
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* t, MD_SIZE size, void* self) {
      return Guarded<Renderer>(self, [&](Renderer& r) { r.Text(type, View(t, size)); });
    };
    Parse(doc_.name, doc_.text, parser, *this);
    // A link to the document itself reaches its first topic.
    if (!preamble_ && !headings_.empty()) {
      for (const Heading& h : headings_) {
        if (h.level <= 2) {
          book_.AddAlias(doc_.name + "#", h.key);
          break;
        }
      }
    }
  }

 private:
  // A piece of the unit being placed: plain text in code page 437, or a link.
  struct Piece {
    std::string text;    // a link's own in UTF-8
    std::string target;  // a link's key; empty for plain text
    std::size_t width;   // as shown
  };
  enum class Last { kNothing, kWord, kLink, kBreak };
  struct List {
    bool ordered, tight;
    unsigned number;
  };

  void EnterBlock(MD_BLOCKTYPE type, void* detail) {
    if (type != MD_BLOCK_DOC) Flush();
    switch (type) {
      case MD_BLOCK_QUOTE:
        Gap();
        PushContainer("> ", "> ");
        break;
      case MD_BLOCK_UL:
        Gap();
        lists_.push_back({false, static_cast<MD_BLOCK_UL_DETAIL*>(detail)->is_tight != 0, 0});
        break;
      case MD_BLOCK_OL: {
        Gap();
        const auto* ol = static_cast<MD_BLOCK_OL_DETAIL*>(detail);
        lists_.push_back({true, ol->is_tight != 0, ol->start});
        break;
      }
      case MD_BLOCK_LI: {
        Gap();
        List& list = lists_.back();
        std::string mark = list.ordered ? std::to_string(list.number++) + ". " : "* ";
        const auto* li = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
        if (li->is_task) mark += li->task_mark == ' ' ? "[ ] " : "[x] ";
        PushContainer(mark, std::string(mark.size(), ' '));
        break;
      }
      case MD_BLOCK_P:
        gapFirst_ = true;
        break;
      case MD_BLOCK_H:
        heading_ = static_cast<MD_BLOCK_H_DETAIL*>(detail)->level;
        gapFirst_ = true;
        break;
      case MD_BLOCK_CODE:
        Gap();
        code_ = true;
        codeLines_ = 0;
        break;
      case MD_BLOCK_HTML:
        html_ = true;
        break;
      case MD_BLOCK_TABLE:
        table_ = true;
        rows_.clear();
        aligns_.clear();
        headRows_ = 0;
        break;
      case MD_BLOCK_TR:
        rows_.emplace_back();
        break;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD:
        cell_.clear();
        if (rows_.size() == 1) aligns_.push_back(static_cast<MD_BLOCK_TD_DETAIL*>(detail)->align);
        break;
      default:
        break;
    }
  }

  void LeaveBlock(MD_BLOCKTYPE type, void*) {
    switch (type) {
      case MD_BLOCK_P:
        Gap();
        Flush();
        gapFirst_ = false;
        gap_ = true;
        break;
      case MD_BLOCK_H:
        LeaveHeading();
        break;
      case MD_BLOCK_LI:
        Flush();
        PopContainer();
        gap_ = !lists_.back().tight;
        break;
      case MD_BLOCK_UL:
      case MD_BLOCK_OL:
        lists_.pop_back();
        gap_ = true;
        break;
      case MD_BLOCK_QUOTE:
        Flush();
        PopContainer();
        gap_ = true;
        break;
      case MD_BLOCK_HR: {
        Gap();
        TopicLine& line = NewLine();
        line.Text(std::string(kTextWidth - std::min(kTextWidth - 1, PrefixWidth()), '-'));
        gap_ = true;
        break;
      }
      case MD_BLOCK_CODE:
        LeaveCode();
        break;
      case MD_BLOCK_HTML:
        html_ = false;
        break;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD:
        rows_.back().push_back(Collapsed(cell_));
        break;
      case MD_BLOCK_THEAD:
        headRows_ = rows_.size();
        break;
      case MD_BLOCK_TABLE:
        table_ = false;
        LeaveTable();
        break;
      default:
        break;
    }
  }

  void EnterSpan(MD_SPANTYPE type, void* detail) {
    if (type == MD_SPAN_A) {
      // Counts the depth so that only the outermost link sets the target and starts the text. The
      // target is copied, as LeaveSpan is not given the detail.
      ++link_;
      if (link_ == 1) {
        href_ = std::string(View(static_cast<MD_SPAN_A_DETAIL*>(detail)->href));
        linkText_.clear();
      }
    } else if (type == MD_SPAN_IMG) {
      ++image_;
      if (image_ == 1) {
        imageSrc_ = std::string(View(static_cast<MD_SPAN_IMG_DETAIL*>(detail)->src));
        alt_.clear();
      }
    }
  }

  void LeaveSpan(MD_SPANTYPE type) {
    // The counter goes down only for an image, thanks to the order of the && operands; the same
    // holds for links below.
    if (type == MD_SPAN_IMG && --image_ == 0) {
      if (warn_) warn_({"image", imageSrc_ + " in " + doc_.name});
      // Falls back to the source when there is no alternative text. Plain then puts the result
      // into the surrounding link's text if the image stands inside a link.
      const std::string shown = "[image: " + Collapsed(alt_.empty() ? imageSrc_ : alt_) + "]";
      Plain(shown);
    } else if (type == MD_SPAN_A && --link_ == 0) {
      LeaveLink();
    }
  }

  void Text(MD_TEXTTYPE type, std::string_view t) {
    if (type == MD_TEXT_HTML || html_) {
      if (!t.empty() && t.find_first_not_of(" \t\n") != std::string_view::npos && !htmlWarned_) {
        htmlWarned_ = true;
        if (warn_) warn_({"HTML left out", doc_.name});
      }
      return;
    }
    if (code_) {
      CodeText(t);
      return;
    }
    std::string entity;
    std::string_view text = t;
    if (type == MD_TEXT_ENTITY) text = entity = Entity(t);
    if (type == MD_TEXT_SOFTBR) text = " ";
    if (image_ > 0) {
      alt_ += text;
    } else if (type == MD_TEXT_BR && !table_ && link_ == 0) {
      if (Discarding()) return;
      Open();
      Settle();
      line_ = &NewLine();
      used_ = start_;
      last_ = Last::kBreak;
    } else if (type == MD_TEXT_BR) {
      Plain(" ");
    } else {
      Plain(text);
    }
  }

  // Plain text to wherever it goes now: a cell, a link's text, or the paragraph's words.
  void Plain(std::string_view text) {
    if (table_) {
      cell_ += text;
      return;
    }
    if (link_ > 0) {
      linkText_ += text;
      return;
    }
    if (Discarding()) return;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    for (std::size_t i = 0; i < text.size();) {
      if (blank(text[i])) {
        space_ = true;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !blank(text[end]) && end - i < kWordPiece) ++end;
      // A long word goes in pieces, each cut before a byte that no character before it
      // can take as its own.
      const auto takes = [&](std::size_t at) {
        for (std::size_t k = at > 3 ? at - 3 : 0; k < at; ++k)
          if (static_cast<unsigned char>(text[k]) >= 0xC2 && static_cast<unsigned char>(text[k]) < 0xF5) return true;
        return false;
      };
      while (end < text.size() && !blank(text[end]) && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 &&
             takes(end))
        ++end;
      if (space_ || last_ != Last::kWord) {
        Begin(space_);
        last_ = Last::kWord;
        space_ = false;
      }
      std::string word = ToCp437(text.substr(i, end - i));
      const std::size_t width = word.size();
      Add({std::move(word), {}, width});
      i = end;
    }
  }

  // The key of a link's target when it is a heading of a document of this run.
  std::optional<std::string> InternalKey(const std::string& href) const {
    if (href.empty()) return std::nullopt;
    // "#Install" in guide.md gives "guide.md#install"; HeadingAnchor makes lower-case anchors, so
    // the link's part must be lowered too.
    if (href[0] == '#') return doc_.name + "#" + Lower(href.substr(1));
    if (href.find("://") != std::string::npos || href.starts_with("mailto:")) return std::nullopt;
    const std::size_t hash = href.find('#');
    // The folder is ignored: "../docs/guide.md#Setup" is looked up as "guide.md" and gives
    // "guide.md#setup".
    const std::string file = std::filesystem::path(href.substr(0, hash)).filename().string();
    if (std::find(documents_.begin(), documents_.end(), file) == documents_.end()) return std::nullopt;
    // Without "#" the key ends in "#", which stands for the start of the document.
    return file + "#" + (hash == std::string::npos ? "" : Lower(href.substr(hash + 1)));
  }

  void LeaveLink() {
    const std::string text = Collapsed(linkText_);
    const std::optional<std::string> key = InternalKey(href_);
    const bool space = space_ || (!text.empty() && linkText_.front() == ' ');
    space_ = false;
    if (!key) {
      // Kept as text, with where it points when the text does not say it.
      std::string shown = text;
      if (!href_.empty() && href_ != text && "mailto:" + text != href_) shown += (shown.empty() ? "<" : " <") + href_ + ">";
      const bool trailing = !linkText_.empty() && linkText_.back() == ' ';
      if (space) space_ = true;
      Plain(shown);
      if (trailing) space_ = true;
      return;
    }
    if (Discarding()) return;
    const auto found = names_.find(*key);
    const std::string& name = found == names_.end() ? text : found->second;
    // A link shows its target's name, and its own text too where that says otherwise.
    const std::size_t width =
        text.empty() || Lower(text) == Lower(name) ? Width(name) + 2 : Width(text) + Width(name) + 5;
    // In a table the text stays in its cell and the link follows the table.
    if (table_) tableLinks_.push_back({{text, *key, width}, space});
    else AddLink({text, *key, width}, space);
    if (!linkText_.empty() && linkText_.back() == ' ') space_ = true;
  }

  void LeaveHeading() {
    const unsigned level = heading_;
    heading_ = 0;
    const Heading* h = next_ < headings_.size() ? &headings_[next_++] : nullptr;
    gapFirst_ = false;
    if (level <= 2 && h) {
      space_ = false;
      book_.AddTopic(h->key, h->text, doc_.name);
      currentKey_ = h->key;
      topic_ = true;
      lines_ = 0;
      gap_ = false;
      return;
    }
    // A lower heading: a line of its own, reached by links to its topic.
    if (h) book_.AddAlias(h->key, CurrentKey());
    Gap();
    Flush();
    gap_ = true;
  }

  // Code goes line by line as it comes, indented, its tabs expanded at stops of 8 bytes;
  // the line end that closes the block starts no line.
  void CodeText(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
      if (t[i] == '\n') {
        EndCodeLine();
        ++i;
        continue;
      }
      if (!codeLine_) {
        codeLine_ = &NewLine().Text("    ");
        codeColumn_ = 0;
      }
      if (t[i] == '\t') {
        const std::size_t blanks = 8 - codeColumn_ % 8;
        codeLine_->Text(std::string(blanks, ' '));
        codeColumn_ += blanks;
        ++i;
        continue;
      }
      const std::size_t end = std::min(t.size(), t.find_first_of("\t\n", i));
      codeLine_->Text(t.substr(i, end - i));
      codeColumn_ += end - i;
      i = end;
    }
  }
  void EndCodeLine() {
    if (!codeLine_) NewLine().Text("    ");
    codeLine_ = nullptr;
    ++codeLines_;
  }
  void LeaveCode() {
    code_ = false;
    if (codeLine_ || codeLines_ == 0) EndCodeLine();
    gap_ = true;
  }

  void LeaveTable() {
    Gap();
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
      // Grows with the longest row, so the widths below can be indexed by the columns of any row.
      if (widths.size() < row.size()) widths.resize(row.size(), 0);
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      TopicLine& line = NewLine();
      std::string text;
      for (std::size_t c = 0; c < rows_[r].size(); ++c) {
        const std::size_t pad = widths[c] - Width(rows_[r][c]);
        // Right-aligned columns get their padding in front. The others, centred ones included, are
        // padded behind.
        const bool right = c < aligns_.size() && aligns_[c] == MD_ALIGN_RIGHT;
        if (c > 0) text += "  ";
        if (right) text += std::string(pad, ' ');
        text += rows_[r][c];
        // The last column is left unpadded, so lines do not end in blanks.
        if (!right && c + 1 < rows_[r].size()) text += std::string(pad, ' ');
      }
      line.Text(text);
      if (r + 1 == headRows_) {
        std::string rule;
        // For widths 4 and 2 the rule reads "----  --", with the same two blanks between columns
        // as the rows.
        for (std::size_t c = 0; c < widths.size(); ++c) rule += (c > 0 ? "  " : "") + std::string(widths[c], '-');
        NewLine().Text(rule);
      }
    }
    gap_ = true;
  }

  std::string CurrentKey() {
    // Makes sure a topic exists before its key is handed out as the target of an alias.
    if (!topic_) StartPreamble();
    return currentKey_.empty() ? doc_.name + "#" : currentKey_;
  }

  // Text before the first heading of level 1 or 2 has a topic of its own, named by the
  // document.
  void StartPreamble() {
    // "guide.md" gives the key "guide.md#" and the title "guide". ConvertMarkdown assumes the same
    // title for headings that come before the first topic.
    book_.AddTopic(doc_.name + "#", std::filesystem::path(doc_.name).stem().string(), doc_.name);
    preamble_ = topic_ = true;
    lines_ = 0;
  }

  // The prefixes of the containers (quotes, list items) are plain ASCII, the same width
  // on a container's first line and on the others: the first lines of the containers
  // that have one written take their second prefix, the others their first.
  void PushContainer(std::string_view first, std::string_view rest) {
    firsts_ += first;
    rests_ += rest;
    containerEnds_.push_back(static_cast<std::uint32_t>(firsts_.size()));
  }
  void PopContainer() {
    containerEnds_.pop_back();
    const std::size_t end = containerEnds_.empty() ? 0 : containerEnds_.back();
    firsts_.resize(end);
    rests_.resize(end);
    begun_ = std::min(begun_, containerEnds_.size());
  }
  std::size_t BegunWidth() const { return begun_ == 0 ? 0 : containerEnds_[begun_ - 1]; }
  std::size_t PrefixWidth() const { return firsts_.size(); }

  TopicLine& NewLine() {
    if (!topic_) StartPreamble();
    TopicLine& line = book_.AddLine();
    ++lines_;
    const std::size_t begun = BegunWidth();
    line.Cp437(std::string_view(rests_).substr(0, begun)).Cp437(std::string_view(firsts_).substr(begun));
    begun_ = containerEnds_.size();
    return line;
  }

  // An empty line between blocks, once, never at the top of a topic.
  void Gap() {
    if (!gap_) return;
    // The request is used up even at the top of a topic, where no line is written.
    gap_ = false;
    if (topic_ && lines_ > 0) {
      book_.AddLine();
      ++lines_;
    }
  }

  // The text of a heading that starts a topic is its name, not a line of it.
  bool Discarding() const { return heading_ > 0 && heading_ <= 2 && next_ < headings_.size(); }

  // Paragraphs are wrapped at the text width as they come: a unit that may not be broken
  // (a word and what is glued to it) goes on the line after a blank where it fits, else
  // on a new line. A unit is held only while it may still fit, so no more than a line's
  // worth is ever waiting, however long the paragraph or the word.

  // Before the first piece of a paragraph: its first line.
  void Open() {
    if (open_) return;
    if (gapFirst_) Gap();
    line_ = &NewLine();
    used_ = start_ = PrefixWidth();
    open_ = true;
  }

  // An item that starts a unit when it follows a blank or a line break.
  void Begin(bool space) {
    Open();
    if (!space && last_ != Last::kNothing && last_ != Last::kBreak) return;
    Settle();
    unitWidth_ = 0;
    undecided_ = used_ > start_ && space;
  }

  void Add(Piece piece) {
    if (!undecided_) {
      Put(piece);
      return;
    }
    unitWidth_ += piece.width;
    pending_.push_back(std::move(piece));
    if (used_ + 1 + unitWidth_ > kTextWidth) {
      undecided_ = false;
      line_ = &NewLine();
      used_ = start_;
      PutPending();
    }
  }

  // The unit so far fits: it goes after a blank.
  void Settle() {
    if (!undecided_) return;
    undecided_ = false;
    line_->Text(" ");
    ++used_;
    PutPending();
  }

  void Put(const Piece& piece) {
    if (piece.target.empty()) line_->Cp437(piece.text);
    else line_->Link(piece.target, piece.text, kNoHeading, piece.text);
    used_ += piece.width;
  }
  void PutPending() {
    for (const Piece& piece : pending_) Put(piece);
    pending_.clear();
  }

  void AddLink(Piece link, bool space) {
    Begin(space);
    last_ = Last::kLink;
    Add(std::move(link));
  }

  void Flush() {
    for (auto& [link, space] : tableLinks_) AddLink(std::move(link), space);
    tableLinks_.clear();
    if (!open_) return;
    Settle();
    open_ = false;
    last_ = Last::kNothing;
    space_ = false;
  }

  static std::string Collapsed(std::string_view s) {
    std::string out;
    for (char c : s) {
      if (c == '\n' || c == '\t') c = ' ';
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  const MarkdownDocument& doc_;
  const std::vector<Heading>& headings_;
  const std::map<std::string, std::string>& names_;
  const std::vector<std::string>& documents_;
  HelpBook& book_;
  const WarningSink& warn_;

  bool space_ = false;
  bool open_ = false, gapFirst_ = false, undecided_ = false;
  Last last_ = Last::kNothing;
  TopicLine* line_ = nullptr;
  std::size_t used_ = 0, start_ = 0, unitWidth_ = 0;
  std::vector<Piece> pending_;
  std::vector<std::pair<Piece, bool>> tableLinks_;  // with a blank before them or not
  std::string firsts_, rests_;               // the prefixes of the open containers
  std::vector<std::uint32_t> containerEnds_;  // each container's end in both
  std::size_t begun_ = 0;                    // containers with a line written
  std::vector<List> lists_;
  std::size_t next_ = 0;  // of headings_
  unsigned heading_ = 0;
  bool topic_ = false, preamble_ = false, gap_ = false;
  std::size_t lines_ = 0;
  std::string currentKey_;
  int link_ = 0, image_ = 0;
  std::string href_, linkText_, imageSrc_, alt_;
  bool code_ = false, html_ = false, htmlWarned_ = false;
  TopicLine* codeLine_ = nullptr;  // the code line written now
  std::size_t codeColumn_ = 0, codeLines_ = 0;
  bool table_ = false;
  std::vector<std::vector<std::string>> rows_;
  std::vector<MD_ALIGN> aligns_;
  std::size_t headRows_ = 0;
  std::string cell_;
};

}  // namespace

// "What's New?" gives "whats-new". Dropped signs leave their blanks behind, so "C++ & Go" gives
// "c--go". Bytes from 0x80 up are kept, which leaves UTF-8 letters in the anchor.
std::string HeadingAnchor(std::string_view heading) {
  std::string anchor;
  for (char c : heading) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '_') anchor += static_cast<char>(std::tolower(u));
    else if (c == ' ') anchor += '-';
  }
  return anchor;
}

void ConvertMarkdown(const std::vector<MarkdownDocument>& documents, HelpBook& book, const WarningSink& warn) {
  std::vector<std::string> names;
  for (const MarkdownDocument& d : documents) names.push_back(d.name);
  std::vector<std::vector<Heading>> headings;
  std::map<std::string, std::string> topicNames;
  // Memory that runs out is told of with the document it ran out in.
  const auto each = [&](const auto& convert) {
    for (std::size_t i = 0; i < documents.size(); ++i) {
      try {
        convert(i);
      } catch (const std::bad_alloc&) {
        throw InputOutOfMemory(i);
      }
    }
  };
  each([&](std::size_t i) { headings.push_back(HeadingCollector(documents[i].name).Collect(documents[i].text)); });
  // For the widths of links while wrapping: the name of the topic each heading is in.
  std::string contents;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    std::string topic = std::filesystem::path(documents[i].name).stem().string();
    for (const Heading& h : headings[i]) {
      if (h.level <= 2) topic = h.text;
      topicNames[h.key] = topic;
      if (contents.empty() && h.level <= 2 && Lower(h.text) == "contents") contents = h.key;
    }
  }
  if (!contents.empty()) book.SetContents(contents);
  each([&](std::size_t i) { Renderer(documents[i], headings[i], topicNames, names, book, warn).Render(); });
  if (book.TopicCount() == 0) {
    if (warn) warn({"nothing to show", "no text in the documents"});
    book.AddTopic("", "Contents");
  }
}

}  // namespace qx::qxhlp
