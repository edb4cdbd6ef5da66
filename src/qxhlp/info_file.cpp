/*
 * Reads an Info manual, compressed or not, into a list of nodes and a list of anchors.
 * ReadInfoManual loads the main file and SplitInfoText cuts it at the separator bytes, telling
 * nodes from tables by the first line of each part. When the main file lists sub-files, these are
 * read in the listed order and their nodes appended to the same list. Anchors come from the main
 * file's tag table, where offsets serve only to find the node each one lies in.
 */
#include "qxhlp/info_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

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

std::string ReadMaybeCompressed(const std::string& path) {
  // Only a regular file: a FIFO or a device could hold the tool up for ever.
  std::error_code error;
  // A path that does not exist passes this test and fails in gzopen, which gives "cannot open".
  if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
    throw std::runtime_error(path + ": not a regular file");
  // gzread passes a file that is not compressed through unchanged.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error(path + ": cannot open");
  std::string text;
  char buffer[1 << 16];
  int got;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  int code = Z_OK;
  const char* message = got < 0 ? gzerror(file, &code) : nullptr;
  // Copied because the message belongs to the gzFile and is gone after gzclose.
  const std::string reason = message ? message : "";
  gzclose(file);
  // gzread returns 0 at the end of the data and a negative number on failure, so text read before
  // an error is never returned as if it were whole.
  if (got < 0) throw std::runtime_error(path + ": cannot read: " + reason);
  return text;
}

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

void SplitInfoText(std::string_view text, std::vector<InfoNode>& nodes, std::vector<std::string>& subFiles,
                   std::vector<InfoAnchor>& anchors) {
  // Text before the first separator belongs to no node and is passed over.
  std::size_t at = text.find(kSeparator);
  while (at != std::string_view::npos) {
    std::size_t start = at + 1;
    const std::size_t next = text.find(kSeparator, start);
    std::string_view part = text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    at = next;
    while (!part.empty() && (part.front() == '\f' || part.front() == '\n' || part.front() == '\r')) part.remove_prefix(1);
    const std::string_view header = FirstLine(part);
    if (StartsWith(header, "Indirect:")) {
      // The extra 1 skips the line feed after the header; min covers a header that ends the text,
      // where substr would otherwise throw.
      std::string_view rest = part.substr(std::min(part.size(), header.size() + 1));
      while (!rest.empty()) {
        const std::string_view line = FirstLine(rest);
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        // In "find.info-1: 1234" the name is what precedes the last colon; the number is not used,
        // since sub-files are read whole. Lines without a name are skipped.
        if (const std::size_t colon = line.rfind(':'); colon != std::string_view::npos && colon > 0)
          subFiles.emplace_back(line.substr(0, colon));
      }
      continue;
    }
    if (StartsWith(header, "Tag Table:")) {
      ReadTagTable(part.substr(std::min(part.size(), header.size() + 1)), anchors);
      continue;
    }
    if (StartsWith(header, "End Tag Table") ||
        StartsWith(header, "Local Variables")) {
      continue;
    }
    InfoNode node;
    node.name = HeaderField(header, "Node:");
    if (node.name.empty()) continue;  // not a node: a stray separator
    node.next = HeaderField(header, "Next:");
    node.prev = HeaderField(header, "Prev:");
    node.up = HeaderField(header, "Up:");
    node.body = std::string(part.substr(std::min(part.size(), header.size() + 1)));
    nodes.push_back(std::move(node));
  }
}

InfoManual ReadInfoManual(const std::string& path) {
  InfoManual manual;
  manual.name = ManualName(path);
  std::vector<std::string> subFiles;
  // The file's text is a temporary that lasts only until this call returns, which is enough
  // because SplitInfoText copies what it keeps into strings.
  SplitInfoText(ReadMaybeCompressed(path), manual.nodes, subFiles, manual.anchors);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const std::string& sub : subFiles) {
    // Sub-file names are bare names beside the main file.
    const std::string name = std::filesystem::path(sub).filename().string();
    std::filesystem::path file = folder / name;
    // The plain file wins when both it and its ".gz" form exist.
    if (!std::filesystem::exists(file)) file = folder / (name + ".gz");
    if (!std::filesystem::exists(file)) throw std::runtime_error(path + ": sub-file " + name + " is missing");
    // Both lists are thrown away after the call, so a sub-file cannot pull in further files or add
    // anchors.
    std::vector<std::string> nested;  // a sub-file has no tables of its own
    std::vector<InfoAnchor> none;
    SplitInfoText(ReadMaybeCompressed(file.string()), manual.nodes, nested, none);
  }
  // Tested only after the sub-files, since the main file of a split manual may hold nothing but
  // tables.
  if (manual.nodes.empty()) throw std::runtime_error(path + ": no Info node in it");
  return manual;
}

}  // namespace qx::qxhlp
