#include "qxhlp/info_file.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "qxhlp/input_file.h"

namespace qx::qxhlp {
namespace {

constexpr char kSeparator = '\x1f';
constexpr char kQuote = '\x7f';  // around node names that hold commas or colons

std::string_view FirstLine(std::string_view s) { return s.substr(0, s.find('\n')); }

// The value of "Field:" in a node's header line: up to a comma or a tab, or between the
// quote bytes newer manuals put around names that hold such characters.
std::string HeaderField(std::string_view header, std::string_view field) {
  std::size_t at = 0;
  for (;;) {
    at = header.find(field, at);
    if (at == std::string_view::npos) return {};
    // The field must start the header or follow a blank, comma or tab, so that "SetUp:" is not
    // taken for "Up:". Other matches are skipped and the search goes on.
    if (at == 0 || header[at - 1] == ' ' || header[at - 1] == ',' || header[at - 1] == '\t') break;
    at += field.size();
  }
  std::size_t i = at + field.size();
  while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) ++i;
  std::size_t end;
  if (i < header.size() && header[i] == kQuote) {
    // Steps past the opening quote byte first, or the search would find that one again. Without a
    // closing byte the value runs to the end of the header.
    end = header.find(kQuote, ++i);
    if (end == std::string_view::npos) end = header.size();
  } else {
    end = header.find_first_of(",\t", i);
    if (end == std::string_view::npos) end = header.size();
  }
  std::string value(header.substr(i, end - i));
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "Node: NAME<DEL>OFFSET" and "Ref: NAME<DEL>OFFSET" lines, in the order of their offsets:
// an anchor lies in the node that starts last before it.
void ReadTagTable(std::string_view table, std::vector<InfoAnchor>& anchors) {
  struct Tag {
    long long offset;
    bool anchor;
    std::string name;
  };
  std::vector<Tag> tags;
  while (!table.empty()) {
    const std::string_view line = FirstLine(table);
    table.remove_prefix(std::min(table.size(), line.size() + 1));
    const bool anchor = StartsWith(line, "Ref: ");
    if (!anchor && !StartsWith(line, "Node: ")) continue;
    // The last quote byte is the one before the offset; any earlier one stays part of the name.
    const std::size_t del = line.rfind(kQuote);
    if (del == std::string_view::npos) continue;
    // The lengths of "Ref: " and "Node: ".
    const std::size_t start = anchor ? 5 : 6;
    if (del < start) continue;
    tags.push_back({std::atoll(std::string(line.substr(del + 1)).c_str()), anchor,
                    std::string(line.substr(start, del - start))});
  }
  // Stable, so that a node and an anchor at the same offset keep their table order, and a node
  // listed first still gets the anchor.
  std::stable_sort(tags.begin(), tags.end(), [](const Tag& a, const Tag& b) { return a.offset < b.offset; });
  // Points into tags, which must not change during this loop. With node A at 100, anchor x at 250
  // and node B at 300, x goes to A; an anchor before the first node is dropped.
  const std::string* node = nullptr;
  for (const Tag& tag : tags) {
    if (!tag.anchor) node = &tag.name;
    else if (node) anchors.push_back({tag.name, *node});
  }
}

}  // namespace

std::string ManualName(std::string_view path) {
  std::string name = std::filesystem::path(path).filename().string();
  const auto dropSuffix = [&name](std::string_view suffix) {
    // The name must be longer than the suffix, so a file called just ".info" keeps its name
    // instead of ending up empty.
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      name.resize(name.size() - suffix.size());
      return true;
    }
    return false;
  };
  // The suffixes go from the outside in: "find.info-2.gz" becomes "find.info-2", then "find.info",
  // then "find". A name such as "tool-4" keeps its number, since no ".info" stands before the
  // dash.
  dropSuffix(".gz");
  // A sub-file: "find.info-2".
  if (const std::size_t dash = name.rfind('-'); dash != std::string::npos && dash + 1 < name.size() &&
                                                name.find_first_not_of("0123456789", dash + 1) == std::string::npos &&
                                                name.substr(0, dash).ends_with(".info")) {
    name.resize(dash);
  }
  dropSuffix(".info");
  return name;
}

namespace {

// The parts of a manual's text between separator bytes, fed piece by piece as the file
// is read. A part is kept only while its first line may show it to be a node or a table:
// text before the first separator, and parts that are neither, cost nothing, however
// long.
class InfoSplitter {
 public:
  InfoSplitter(std::vector<InfoNode>& nodes, std::vector<std::string>& subFiles, std::vector<InfoAnchor>& anchors)
      : nodes_(nodes), subFiles_(subFiles), anchors_(anchors) {}

  void Feed(std::string_view text) {
    while (!text.empty()) {
      const std::size_t separator = text.find(kSeparator);
      const std::string_view piece = text.substr(0, separator);
      if (keeping_) {
        part_ += piece;
        if (!known_ && piece.find('\n') != std::string_view::npos) Look();
      }
      if (separator == std::string_view::npos) return;
      Finish();
      keeping_ = true;
      text.remove_prefix(separator + 1);
    }
  }

  // The part read last is complete.
  void Finish() {
    if (keeping_) Part();
    part_.clear();
    keeping_ = known_ = false;
  }

 private:
  // Once the part's first line is there: whether it is a part that is read.
  void Look() {
    const std::size_t start = part_.find_first_not_of("\f\n\r");
    if (start == std::string::npos) return;
    const std::size_t end = part_.find('\n', start);
    if (end == std::string::npos) return;
    known_ = true;
    const std::string_view header = std::string_view(part_).substr(start, end - start);
    keeping_ = StartsWith(header, "Indirect:") || StartsWith(header, "Tag Table:") ||
               (!StartsWith(header, "End Tag Table") && !StartsWith(header, "Local Variables") &&
                !HeaderField(header, "Node:").empty());
    if (!keeping_) part_.clear();
  }

  void Part() {
    std::string_view part = part_;
    while (!part.empty() && (part.front() == '\f' || part.front() == '\n' || part.front() == '\r')) part.remove_prefix(1);
    const std::string_view header = FirstLine(part);
    const std::string_view rest = part.substr(std::min(part.size(), header.size() + 1));
    if (StartsWith(header, "Indirect:")) {
      for (std::string_view lines = rest; !lines.empty();) {
        const std::string_view line = FirstLine(lines);
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        if (const std::size_t colon = line.rfind(':'); colon != std::string_view::npos && colon > 0)
          subFiles_.emplace_back(line.substr(0, colon));
      }
      return;
    }
    if (StartsWith(header, "Tag Table:")) {
      ReadTagTable(rest, anchors_);
      return;
    }
    if (StartsWith(header, "End Tag Table") || StartsWith(header, "Local Variables")) return;
    InfoNode node;
    node.name = HeaderField(header, "Node:");
    if (node.name.empty()) return;  // not a node: a stray separator
    node.next = HeaderField(header, "Next:");
    node.prev = HeaderField(header, "Prev:");
    node.up = HeaderField(header, "Up:");
    // The body is the part's own buffer, not a copy of it.
    part_.erase(0, static_cast<std::size_t>(rest.data() - part_.data()));
    node.body = std::move(part_);
    nodes_.push_back(std::move(node));
  }

  std::vector<InfoNode>& nodes_;
  std::vector<std::string>& subFiles_;
  std::vector<InfoAnchor>& anchors_;
  std::string part_;
  bool keeping_ = false;  // the part read now; none before the first separator
  bool known_ = false;    // its first line has been looked at
};

// Feeds the file at path, uncompressed when it is gzip, to splitter.
void ReadInfoFile(const std::string& path, InfoSplitter& splitter) {
  struct stat st {};
  const int fd = OpenInput(path, st);
  // gzread passes a file that is not compressed through unchanged.
  gzFile file = gzdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    throw std::bad_alloc();
  }
  std::vector<char> buffer(1 << 16);
  int got;
  try {
    while ((got = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
      splitter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  } catch (...) {
    gzclose(file);
    throw;
  }
  int code = Z_OK;
  const std::string message = gzerror(file, &code);
  gzclose(file);
  // A stream cut short ends without an error of gzread's own.
  if (code == Z_BUF_ERROR) throw std::runtime_error(path + ": unexpected end of compressed data");
  if (got < 0) throw std::runtime_error(path + ": cannot read: " + message);
  splitter.Finish();
}

}  // namespace

void SplitInfoText(std::string_view text, std::vector<InfoNode>& nodes, std::vector<std::string>& subFiles,
                   std::vector<InfoAnchor>& anchors) {
  InfoSplitter splitter(nodes, subFiles, anchors);
  splitter.Feed(text);
  splitter.Finish();
}

InfoManual ReadInfoManual(const std::string& path) {
  InfoManual manual;
  manual.name = ManualName(path);
  manual.files.push_back(path);
  std::vector<std::string> subFiles;
  InfoSplitter splitter(manual.nodes, subFiles, manual.anchors);
  ReadInfoFile(path, splitter);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const std::string& sub : subFiles) {
    // Sub-file names are bare names beside the main file.
    const std::string name = std::filesystem::path(sub).filename().string();
    std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(file)) file = folder / (name + ".gz");
    if (!std::filesystem::exists(file)) throw std::runtime_error(path + ": sub-file " + name + " is missing");
    std::vector<std::string> nested;  // a sub-file has no tables of its own
    std::vector<InfoAnchor> none;
    InfoSplitter subSplitter(manual.nodes, nested, none);
    ReadInfoFile(file.string(), subSplitter);
    manual.files.push_back(file.string());
  }
  if (manual.nodes.empty()) throw std::runtime_error(path + ": no Info node in it");
  return manual;
}

}  // namespace qx::qxhlp
