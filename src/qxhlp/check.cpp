// The library's whole scan gives every header, link and noteworthy line of the file in
// file order; only then are all names known, so links are resolved and Contents' reach
// is followed last.
#include "qxhlp/check.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "helpfile/format.h"
#include "helpfile/help_file.h"
#include "helpfile/topic_names.h"
#include "helpfile/whole_scan.h"
#include "platform/lang/in_parallel.h"
#include "qxhlp/help_book.h"

namespace qx::qxhlp {
namespace {

using helpfile::LineNote;
using helpfile::ScannedTopic;

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

std::string Hex(unsigned char c) {
  static const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// The notes of single lines as diagnostics. A wide table makes many wide lines: the
// first of each topic (or of the preamble) stands for the others.
void AddLineNotes(std::span<const LineNote> notes, const std::vector<ScannedTopic>& topics,
                  std::vector<Diagnostic>& out) {
  std::size_t topic = 0;  // topics whose headers come before the note
  std::size_t wide = 0;   // out's wide line of the current topic, if any
  std::int64_t more = 0;
  bool any = false;
  const auto closeTopic = [&] {
    if (any && more > 0) out[wide].message += " (and " + std::to_string(more) + " more lines of this topic)";
    any = false;
    more = 0;
  };
  for (const LineNote& note : notes) {
    while (topic < topics.size() && topics[topic].line <= note.line) {
      closeTopic();
      ++topic;
    }
    switch (note.kind) {
      case LineNote::Kind::OpenLink:
        out.push_back({note.line, true, "link mark without its end mark (column " + std::to_string(note.value) + ")"});
        break;
      case LineNote::Kind::Wide:
        if (any) {
          ++more;
          break;
        }
        any = true;
        wide = out.size();
        out.push_back({note.line, false, "line is " + std::to_string(note.value) + " columns wide, the text area " +
                                             std::to_string(kTextWidth) + ": it needs sideways scrolling"});
        break;
      case LineNote::Kind::Control:
        out.push_back({note.line, false, "control byte " + Hex(static_cast<unsigned char>(note.value)) +
                                             " is shown as a glyph"});
        break;
    }
  }
  closeTopic();
}

}  // namespace

int CheckResult::errors() const {
  return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(), [](const Diagnostic& d) { return d.error; }));
}

CheckResult CheckHelpFile(int fd, std::int64_t pieceSize, unsigned threads) {
  const lang::Encoding encoding = helpfile::EncodingOf(fd);
  helpfile::WholeScan scan(fd, encoding, static_cast<std::int64_t>(kTextWidth), pieceSize, threads);
  const std::string_view text = scan.Text();
  const std::vector<ScannedTopic>& topics = scan.Topics();
  const std::size_t links = scan.LinkCount();

  CheckResult result;
  result.encoding = encoding;
  result.lines = scan.Lines();
  result.topics = static_cast<std::int64_t>(topics.size());
  result.links = static_cast<std::int64_t>(links);
  if (scan.PreambleText() > 0)
    result.diagnostics.push_back({scan.PreambleText(), false, "text before the first header is never shown"});
  AddLineNotes(scan.Notes(), topics, result.diagnostics);

  if (topics.empty()) {
    result.diagnostics.push_back(
        {1, true, "no topic: the file holds no header line " + Quoted(helpfile::kHeader)});
  } else {
    std::size_t nameBytes = 0;
    for (const ScannedTopic& topic : topics) nameBytes += topic.name.size();
    helpfile::NameIndex names(topics.size(), nameBytes, encoding);
    std::vector<bool> shadowed(topics.size(), false);
    std::size_t reachable = 0;  // topics a link can lead to: the first of each name
    // The names and their slots are asked for a few names ahead of their turn.
    constexpr std::size_t kAhead = 16;
    std::vector<std::uint32_t> hashes(topics.size());
    for (std::size_t t = 0; t < topics.size(); ++t) {
      if (t + kAhead < topics.size()) __builtin_prefetch(topics[t + kAhead].name.data());
      hashes[t] = helpfile::NameHash(topics[t].name, encoding);
    }
    for (std::size_t t = 0; t < topics.size(); ++t) {
      if (t + kAhead < topics.size()) names.Prefetch(hashes[t + kAhead]);
      const ScannedTopic& topic = topics[t];
      const std::int64_t next = t + 1 < topics.size() ? topics[t + 1].line : result.lines + 1;
      if (!topic.named) {
        result.diagnostics.push_back({topic.line, true, "header without a name line"});
        continue;
      }
      const std::int32_t first = names.Add(topic.name, hashes[t], static_cast<std::int32_t>(t));
      if (first != static_cast<std::int32_t>(t)) {
        shadowed[t] = true;
        result.diagnostics.push_back({topic.line, true, "topic " + Quoted(topic.name) +
                                                            " is defined again: the one at line " +
                                                            std::to_string(topics[static_cast<std::size_t>(first)].line) +
                                                            " is always shown instead"});
        continue;
      }
      ++reachable;
      if (next - topic.line < 3) {
        result.diagnostics.push_back({topic.line, true, "topic " + Quoted(topic.name) + " has no text line and cannot be shown"});
      }
    }

    // Each link's target topic (-1 when there is none, an error), found run by run in
    // parallel. In file order the links come sorted by the topic they are in: those of
    // topic t are [topics[t].firstLink, topics[t + 1].firstLink) of targets.
    // Every one is written below: no pages are cleared for nothing.
    const auto targets = std::make_unique_for_overwrite<std::int32_t[]>(links);
    const std::span<const helpfile::LinkRun> runs = scan.Runs();
    std::vector<std::vector<Diagnostic>> errors(runs.size());
    lang::ForEachInParallel(runs.size(), scan.Threads(), [&](std::size_t i, unsigned) {
      const std::span<const helpfile::ScannedLink> all = runs[i].links;
      std::int32_t* target = targets.get() + runs[i].first;
      // The lines of links that lead nowhere, counted on from the run's first line.
      std::uint64_t counted = runs[i].start;
      std::int64_t line = runs[i].linesBefore + 1;
      // The names lie far apart in a file long out of the processor's caches: those a
      // few links on, their slots, and the names held there are asked for ahead.
      for (std::size_t k = 0; k < all.size(); ++k) {
        if (k + kAhead < all.size()) {
          __builtin_prefetch(text.data() + all[k + kAhead].nameStart);
          names.Prefetch(all[k + kAhead].hash);
        }
        if (k + kAhead / 2 < all.size()) names.PrefetchName(all[k + kAhead / 2].hash);
        const helpfile::ScannedLink& l = all[k];
        const std::string_view name = text.substr(l.nameStart, l.nameLength);
        *target = names.Find(name, l.hash);
        if (*target++ < 0) {
          line += helpfile::LineEndsIn(text, counted, l.nameStart);
          counted = l.nameStart;
          errors[i].push_back({line, true, "link to " + Quoted(name) + ", a topic that does not exist"});
        }
      }
    });
    for (std::vector<Diagnostic>& e : errors) std::move(e.begin(), e.end(), std::back_inserter(result.diagnostics));
    scan.LetGo();

    const std::int32_t contents = names.Find("Contents");
    if (contents < 0) {
      result.diagnostics.push_back({1, true, "no topic 'Contents'"});
    } else {
      // Breadth first: a topic's links are asked for when it is found, long before
      // they are followed. Once every topic a link can lead to is reached, the links
      // left have nothing more to tell: in a sound file that is long before the last.
      std::vector<char> reached(topics.size(), false);
      std::vector<std::int32_t> queue;
      queue.reserve(reachable);
      const auto reach = [&](std::int32_t t) {
        reached[static_cast<std::size_t>(t)] = true;
        queue.push_back(t);
        __builtin_prefetch(targets.get() + topics[static_cast<std::size_t>(t)].firstLink);
      };
      reach(contents);
      for (std::size_t q = 0; q < queue.size() && queue.size() < reachable; ++q) {
        const auto t = static_cast<std::size_t>(queue[q]);
        const std::size_t end = t + 1 < topics.size() ? topics[t + 1].firstLink : links;
        for (std::size_t k = topics[t].firstLink; k < end; ++k) {
          const std::int32_t u = targets[k];
          if (u >= 0 && !reached[static_cast<std::size_t>(u)]) reach(u);
        }
      }
      for (std::size_t t = 0; t < topics.size(); ++t) {
        if (!reached[t] && !shadowed[t] && topics[t].named)
          result.diagnostics.push_back({topics[t].line, false, "topic " + Quoted(topics[t].name) +
                                                                  " is not reached by any link from Contents"});
      }
    }
  }
  std::stable_sort(result.diagnostics.begin(), result.diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return result;
}

}  // namespace qx::qxhlp
