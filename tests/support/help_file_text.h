#pragma once
// Help file bytes for tests, written one way: a builder that records where each topic's
// text starts and how many lines it has, topics with their text lines, and links as the
// file writes them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx::support {

// Builds a help file line by line and records, for each header it writes, where the
// scan must find the topic: the position after the name line and the text lines that
// follow it.
class HelpFileBuilder {
 public:
  struct Topic {
    std::string name;
    std::int64_t textStart = 0;
    std::int64_t lines = 0;
  };

  // A line that brings the file to size bytes (with its end); nothing when it is there.
  HelpFileBuilder& PadTo(std::size_t size) {
    if (bytes_.size() + 2 <= size) Line(std::string(size - bytes_.size() - 2, 'p'));
    return *this;
  }
  HelpFileBuilder& Line(std::string_view text, std::string_view end = "\r\n") {
    bytes_ += text;
    bytes_ += end;
    if (!topics_.empty()) ++topics_.back().lines; else ++preamble_;
    return *this;
  }
  HelpFileBuilder& Topic(std::string_view header, std::string_view name, std::string_view end = "\r\n") {
    bytes_ += header;
    bytes_ += end;
    bytes_ += name;
    bytes_ += end;
    topics_.push_back({std::string(name), static_cast<std::int64_t>(bytes_.size()) + 1, 0});
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }
  const std::vector<struct Topic>& Topics() const { return topics_; }
  std::int64_t Preamble() const { return preamble_; }

 private:
  std::string bytes_;
  std::vector<struct Topic> topics_;
  std::int64_t preamble_ = 0;
};

// One topic per entry, in order, with its text lines; every line ends with end.
inline std::string HelpFile(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& topics,
    std::string_view end = "\r\n") {
  HelpFileBuilder file;
  for (const auto& [name, lines] : topics) {
    file.Topic(".TOPIC:", name, end);
    for (const auto& line : lines) file.Line(line, end);
  }
  return file.Bytes();
}

// The topic name between characters 17 and 16.
inline std::string Link(const std::string& name) { return "\x11" + name + "\x10"; }

}  // namespace qx::support
