/*
 * Generates reproducible help files together with an Info rendering of the same lines.
 * WriteHelpFiles draws tagged lines from one LineMaker and sends each to two Outputs, the second
 * by way of InfoLine. The byte counts of the Outputs steer the topic lengths towards the target
 * size and supply the offsets in the Info tag table. TopicBytes makes a single topic in memory
 * with a generator of its own.
 */
#include "help_content.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace qx::bench {
namespace {

// TopicName draws on the first 40 words only, so their order fixes the topic names. Capitalised
// needs each of those to start with a lower-case ASCII letter.
constexpr std::string_view kWords[] = {
    "pressure", "valve",   "flow",    "gauge",    "torque",  "pump",     "sensor", "load",
    "scale",    "reading", "limit",   "switch",   "motor",   "cable",    "filter", "range",
    "unit",     "factor",  "press",   "display",  "entry",   "record",   "signal", "level",
    "meter",    "screen",  "window",  "print",    "copy",    "index",    "value",  "total",
    "speed",    "mass",    "power",   "force",    "pipe",    "joint",    "bearing", "shaft",
    "the",      "a",       "of",      "to",       "and",     "is",       "in",     "for",
    "with",     "when",    "each",    "from",     "then",    "before",   "after",  "only",
    "reads",    "shows",   "sets",    "returns",  "selects", "measures", "holds",  "keeps"};
constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];

constexpr std::size_t kTextWidth = 50;  // help-file characters of words per line, at most
constexpr char kLinkStart = 17, kLinkEnd = 16;

std::string Capitalised(std::string_view word) {
  std::string s(word);
  s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Buffered writing; an Output without a path only counts.
class Output {
 public:
  explicit Output(const std::string& path)
      : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "wb")) {
    if (!path.empty() && !file_) throw std::runtime_error("cannot write " + path);
  }
  ~Output() {
    // This only releases the file; the bytes still in the buffer are written by Close, which has
    // to be called for a complete file.
    if (file_) std::fclose(file_);
  }
  void Put(std::string_view s) {
    // Counted before the check for a file, so sizes and offsets come out the same without a path.
    written_ += s.size();
    if (!file_) return;
    buffer_ += s;
    if (buffer_.size() >= (std::size_t{4} << 20)) Flush();
  }
  std::uint64_t Written() const { return written_; }
  void Close() {
    if (!file_) return;
    Flush();
    if (std::fclose(file_) != 0) throw std::runtime_error("write failed");
    file_ = nullptr;
  }

 private:
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      throw std::runtime_error("write failed");
    buffer_.clear();
  }
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

// The Info rendering of a help-file line: each link becomes a cross reference.
std::string InfoLine(std::string_view line) {
  // Each link start must have its end mark after it, as LineMaker::Line writes them. The first
  // topic is the node Top in the Info file, so a link to Contents becomes "*note Top::".
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != kLinkStart) {
      out += line[i];
      continue;
    }
    const std::size_t end = line.find(kLinkEnd, i);
    const std::string name(line.substr(i + 1, end - i - 1));
    out += "*note " + (name == TopicName(0) ? std::string("Top") : name) + "::";
    // The loop's increment then steps over the end mark.
    i = end;
  }
  return out;
}

std::string InfoName(int index) { return index == 0 ? "Top" : TopicName(index); }

// For the first of several topics this gives "File: qx.info,  Node: Top,  Next: Valve Pressure 1,
// Up: (dir)". The last topic has no Next and the first no Prev.
std::string InfoHeader(int index, int topics) {
  std::string h = "File: qx.info,  Node: " + InfoName(index);
  if (index + 1 < topics) h += ",  Next: " + InfoName(index + 1);
  if (index > 0) h += ",  Prev: " + InfoName(index - 1);
  h += index == 0 ? ",  Up: (dir)" : ",  Up: Top";
  return h;
}

}  // namespace

// The number at the end keeps names unique, as the word pairs repeat after 1600 topics. Index 41
// gives "Valve Valve 41".
std::string TopicName(int index) {
  if (index == 0) return "Contents";
  const auto i = static_cast<std::size_t>(index);
  return Capitalised(kWords[i % 40]) + " " + Capitalised(kWords[(i / 40) % 40]) + " " +
         std::to_string(index);
}

// The brackets keep the tag of one line from matching inside that of another when a screen is
// searched.
std::string LineTag(int number) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "[%06d]", number);
  return tag;
}

// Every call advances the state, so adding, dropping or reordering a draw anywhere changes all the
// text generated after it.
std::uint64_t LineMaker::Next() {
  // splitmix64: fixed seeds give the same files on every machine.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// A linkTo of 0 or more puts that link first on the line; a negative one leaves both the link and
// its target to chance. topicCount must then be above zero, as it is a divisor.
std::string LineMaker::Line(int number, int topicCount, int linkTo) {
  std::string line = LineTag(number) + (linkTo < 0 && Next() % 8 == 0 ? "\t" : " ");
  const std::size_t start = line.size();
  // The goal is 20 to 49 characters after the tag; the word that reaches it is kept whole, so a
  // line can run past it.
  const std::size_t width = 20 + Next() % (kTextWidth - 20);
  // Means no link: at most 25 words fit before the width is reached, so w never gets to this
  // value.
  std::size_t linkAt = kWordCount;
  if (linkTo >= 0) {
    linkAt = 0;
  } else if (Next() % 6 == 0) {
    // A line of long words can end before word 3 and then carries no link.
    linkAt = Next() % 4;
    linkTo = static_cast<int>(Next() % static_cast<std::uint64_t>(topicCount));
  }
  for (std::size_t w = 0; line.size() - start < width; ++w) {
    if (w > 0) line += ' ';
    if (w == linkAt) {
      line += kLinkStart;
      line += TopicName(linkTo);
      line += kLinkEnd;
    } else {
      line += kWords[Next() % kWordCount];
      // Sentences end here and there, as in real help text.
      if (Next() % 9 == 0) line += '.';
    }
  }
  if (Next() % 2 == 0) line += '.';
  return line;
}

WrittenFiles WriteHelpFiles(const ContentShape& shape, const std::string& helpPath,
                            const std::string& infoPath) {
  Output help(helpPath), info(infoPath);
  LineMaker maker(0x5158484C50ULL);
  if (shape.utf8) help.Put("\xEF\xBB\xBF");
  info.Put("This is qx.info, the benchmark copy of the help file.\n\n");
  std::vector<std::pair<std::string, std::uint64_t>> tags;
  std::uint64_t lineBytes = 0, linesWritten = 0;

  for (int t = 0; t < shape.topics; ++t) {
    int lines = shape.contentsLines;
    if (t > 0) {
      // Before any line is written, 50 bytes stand in for the average, which avoids a division by
      // zero.
      const double average = linesWritten ? static_cast<double>(lineBytes) / static_cast<double>(linesWritten) : 50.0;
      const double left = static_cast<double>(shape.targetBytes) - static_cast<double>(help.Written());
      // Recomputed for each topic, so earlier deviations even out. With 6000 bytes left, 10 topics
      // to go and 60 bytes a line this is 10 lines, which the spread turns into 5 to 15.
      const double perTopic = left / (shape.topics - t) / average;
      const double spread = 0.5 + static_cast<double>(maker.Next() % 1001) / 1000.0;
      // Once the target is passed the estimate is negative, and the topic still gets one line.
      lines = std::max(1, static_cast<int>(perTopic * spread));
    }
    const std::string name = TopicName(t);
    help.Put(".TOPIC:\r\n" + name + "\r\n");
    // Must come before the node is written, as the tag table needs the offset of its separator
    // byte.
    tags.emplace_back(InfoName(t), info.Written());
    info.Put("\x1f\n" + InfoHeader(t, shape.topics) + "\n");
    for (int j = 1; j <= lines; ++j) {
      // The contents page lists the other topics, one link per line, the last topic first.
      int linkTo = -1;
      // With 4 topics the lines link to 3, 1, 2, 3, 1 and so on; the contents page never links to
      // itself here.
      if (t == 0 && shape.topics > 1) linkTo = j == 1 ? shape.topics - 1 : 1 + (j - 2) % (shape.topics - 1);
      const std::string line = maker.Line(j, shape.topics, linkTo) + (shape.utf8 ? " caf\xC3\xA9 \xE4\xB8\xAD" : "");
      // The 2 is for the line end in the help file, so the average matches what Written counts per
      // line.
      lineBytes += line.size() + 2;
      ++linesWritten;
      help.Put(line);
      help.Put("\r\n");
      info.Put(InfoLine(line));
      info.Put("\n");
    }
  }
  if (shape.infoIndex) {
    // An index node as the Info tools write it: the cookie marks it, each entry names a node.
    tags.emplace_back("Index", info.Written());
    info.Put("\x1f\nFile: qx.info,  Node: Index,  Up: Top\n\nIndex\n*****\n\n");
    constexpr char kCookie[] = "\0\b[index\0\b]\n* Menu:\n\n";
    // The cookie starts with a NUL byte, so its length is passed explicitly; taken as a plain C
    // string it would be empty.
    info.Put(std::string_view(kCookie, sizeof kCookie - 1));
    for (int t = 0; t < shape.topics; ++t) info.Put("* " + TopicName(t) + ": " + InfoName(t) + ".  (line 1)\n");
  }
  info.Put("\x1f\nTag Table:\n");
  // A DEL byte parts name and offset. Top gets 55, the length of the introductory text before it.
  for (const auto& [name, offset] : tags) info.Put("Node: " + name + "\x7f" + std::to_string(offset) + "\n");
  info.Put("\x1f\nEnd Tag Table\n");

  WrittenFiles written{help.Written(), info.Written(), shape.topics};
  help.Close();
  info.Close();
  return written;
}

// The same name, line count and seed give the same bytes. Links are drawn from the first 100 topic
// names, and a line count below 1 leaves just the heading.
std::string TopicBytes(const std::string& name, int lines, std::uint64_t seed) {
  LineMaker maker(seed);
  std::string bytes = ".TOPIC:\r\n" + name + "\r\n";
  for (int j = 1; j <= lines; ++j) bytes += maker.Line(j, 100) + "\r\n";
  return bytes;
}

}  // namespace qx::bench
