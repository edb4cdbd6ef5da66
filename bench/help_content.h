#pragma once
// Deterministic help content for the benchmarks: the same topics written as a help file
// (CR LF lines, links between the marks 17 and 16) and as an Info file (LF lines, one
// node per topic, links as cross references, with a tag table), so that every program
// compared shows the same text.
//
// Every text line starts with a tag "[nnnnnn]" holding its line number within its topic:
// the timing harness recognises a page on the screen by the tags it shows. Lines stay
// narrower than 72 columns in every rendering (tabs, link marks shown as "^Q"/"^P",
// "*note " cross references), so no program wraps them.
#include <cstdint>
#include <string>
#include <vector>

namespace qx::bench {

struct ContentShape {
  std::uint64_t targetBytes = 0;  // of the help file, approximately
  int topics = 0;                 // "Contents" included
  int contentsLines = 600;        // text lines of the first topic
  // A UTF-8 help file instead: the byte order mark first, and every line ends in a few
  // characters beyond ASCII, one of them two columns wide.
  bool utf8 = false;
  bool infoIndex = false;         // the Info file ends with an index node of every topic
};

struct WrittenFiles {
  std::uint64_t helpBytes = 0, infoBytes = 0;
  int topics = 0;
};

// Names of the topics: "Contents", then names that differ from each other.
std::string TopicName(int index);  // index from 0

// The text lines of one topic, without line ends; link marks as in the help file.
class LineMaker {
 public:
  explicit LineMaker(std::uint64_t seed) : state_(seed) {}
  // Line number `number` (from 1). With linkTo >= 0 the line starts with a link to that
  // topic; otherwise a random sixth of the lines hold a link to one of topicCount topics.
  std::string Line(int number, int topicCount, int linkTo = -1);
  std::uint64_t Next();

 private:
  std::uint64_t state_;
};

// Writes both files; the help file's first topic is "Contents", the Info file's "Top".
// The first line of "Contents" links to the last topic, every later one to the topics
// from the first on. An empty infoPath writes the help file only.
WrittenFiles WriteHelpFiles(const ContentShape& shape, const std::string& helpPath,
                            const std::string& infoPath);

// Help-file bytes of one topic of `lines` text lines (used by the microbenchmarks).
std::string TopicBytes(const std::string& name, int lines, std::uint64_t seed);

// The tag that starts text line `number`.
std::string LineTag(int number);

}  // namespace qx::bench
