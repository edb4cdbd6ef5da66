// Pieces of the file are scanned in parallel, then joined in file order: line numbers
// become the file's, lines before a piece's first header go to the topic before it (or
// to the preamble), and a header that ends a piece gets its name from the next. Only
// then are names known, so links are resolved and Contents' reach is followed last.
#include "qxhlp/check.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "helpfile/format.h"
#include "qxhlp/file_map.h"
#include "helpfile/topic_names.h"

namespace qx::qxhlp {
namespace {

struct Topic {
  std::int64_t line;  // of its header
  std::string name;
  bool named;
  std::size_t firstLink;  // its links are the ones from here to the next topic's first
};

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// Calls each(i, thread) for every i in [0, count), on up to threads threads (numbered
// from 0) that take the next i as they finish one. The first exception thrown is raised again once all are done.
template <class Each>
void ForEachPiece(std::size_t count, unsigned threads, Each each) {
  threads = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, count)));
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto work = [&](unsigned thread) {
    for (std::size_t i; (i = next++) < count;) {
      try {
        each(i, thread);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, t);
  work(0);
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

int CheckResult::errors() const {
  return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(), [](const Diagnostic& d) { return d.error; }));
}

CheckResult CheckHelpFile(int fd, std::int64_t pieceSize, unsigned threads) {
  struct stat st {};
  if (fstat(fd, &st) != 0) throw std::runtime_error(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw std::runtime_error("not a regular file");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  const FileMap map(fd, size);
  const std::string_view file = map.bytes();
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  const auto piece = static_cast<std::uint64_t>(std::max<std::int64_t>(1, pieceSize));
  std::vector<ScannedPiece> pieces(static_cast<std::size_t>(std::max<std::uint64_t>(1, (size + piece - 1) / piece)));
  const auto pieceFrom = [&](std::size_t i) { return static_cast<std::uint64_t>(i) * piece; };
  const auto pieceTo = [&](std::size_t i) { return std::min(size, pieceFrom(i + 1)); };
  // Each thread's links on cache lines of their own: they grow link by link.
  struct alignas(64) Store {
    LargeArray<ScannedLink> links;
  };
  std::vector<Store> stores(threads);
  ForEachPiece(pieces.size(), threads, [&](std::size_t i, unsigned thread) {
    pieces[i] = ScanPiece(file, pieceFrom(i), pieceTo(i), false, stores[thread].links);
  });

  CheckResult result;
  std::vector<Topic> topics;
  std::size_t headers = 0;
  for (const ScannedPiece& piece : pieces) headers += piece.headers.size();
  topics.reserve(headers);
  // Where each piece lies in the file as a whole.
  struct Place {
    std::int64_t line = 0;    // lines before it
    std::size_t skipped = 0;  // its first links, in the preamble: never shown
    std::size_t link = 0;     // of the links that count, those before it
  };
  std::vector<Place> places(pieces.size());
  std::int64_t lines = 0;
  std::size_t links = 0;
  bool headerBefore = false;  // the last line so far is a header
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A piece that starts with the name line of the header before is scanned again as
    // such: its first line is no text, and no header.
    if (pieces[i].firstIsName != headerBefore)
      pieces[i] = ScanPiece(file, pieceFrom(i), pieceTo(i), headerBefore, stores[0].links);
    ScannedPiece& piece = pieces[i];
    const bool preamble = topics.empty();
    const std::size_t skipped =
        !preamble ? 0 : piece.headers.empty() ? piece.linkCount : piece.headers.front().linksBefore;
    places[i] = {lines, skipped, links};
    links += piece.linkCount - skipped;
    if (piece.lines == 0) continue;
    if (headerBefore) {
      topics.back().name = piece.firstLine;
      topics.back().named = true;
    }
    if (preamble && piece.firstText > 0)
      result.diagnostics.push_back({lines + piece.firstText, false, "text before the first header is never shown"});
    for (Diagnostic& d : piece.diagnostics) {
      if (preamble && d.line <= piece.leading) continue;
      result.diagnostics.push_back({lines + d.line, d.error, std::move(d.message), d.wide});
    }
    for (ScannedHeader& h : piece.headers)
      topics.push_back({lines + h.line, std::move(h.name), h.named, places[i].link + (h.linksBefore - skipped)});
    lines += piece.lines;
    headerBefore = piece.endsWithHeader;
  }
  result.lines = lines;
  result.topics = static_cast<std::int64_t>(topics.size());
  result.links = static_cast<std::int64_t>(links);

  if (topics.empty()) {
    result.diagnostics.push_back({1, true, "no topic: the file holds no header line '" + std::string(helpfile::kHeader) + "'"});
  } else {
    std::size_t nameBytes = 0;
    for (const Topic& topic : topics) nameBytes += topic.name.size();
    helpfile::NameIndex names(topics.size(), nameBytes, lang::Encoding::CodePage437);
    std::vector<bool> shadowed(topics.size(), false);
    std::size_t reachable = 0;  // topics a link can lead to: the first of each name
    // The names and their slots are asked for a few names ahead of their turn.
    constexpr std::size_t kAhead = 16;
    std::vector<std::uint32_t> hashes(topics.size());
    for (std::size_t t = 0; t < topics.size(); ++t) {
      if (t + kAhead < topics.size()) __builtin_prefetch(topics[t + kAhead].name.data());
      hashes[t] = helpfile::NameHash(topics[t].name, lang::Encoding::CodePage437);
    }
    for (std::size_t t = 0; t < topics.size(); ++t) {
      if (t + kAhead < topics.size()) names.Prefetch(hashes[t + kAhead]);
      const Topic& topic = topics[t];
      const std::int64_t next = t + 1 < topics.size() ? topics[t + 1].line : lines + 1;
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

    // Each link's target topic (-1 when there is none, an error), found piece by piece in
    // parallel. In file order the links come sorted by the topic they are in: those of
    // topic t are [topics[t].firstLink, topics[t + 1].firstLink) of targets.
    // Every one is written below: no pages are cleared for nothing.
    const auto targets = std::make_unique_for_overwrite<std::int32_t[]>(links);
    std::vector<std::vector<Diagnostic>> errors(pieces.size());
    ForEachPiece(pieces.size(), threads, [&](std::size_t i, unsigned) {
      const std::span<const ScannedLink> all = pieces[i].Links().subspan(places[i].skipped);
      std::int32_t* target = targets.get() + places[i].link;
      // The lines of links that lead nowhere, counted on from the piece's first line.
      std::uint64_t counted = pieces[i].start;
      std::int64_t line = places[i].line + 1;
      // The names lie far apart in a file long out of the processor's caches: those a
      // few links on, their slots, and the names held there are asked for ahead.
      for (std::size_t k = 0; k < all.size(); ++k) {
        if (k + kAhead < all.size()) {
          __builtin_prefetch(file.data() + all[k + kAhead].nameStart);
          names.Prefetch(all[k + kAhead].hash);
        }
        if (k + kAhead / 2 < all.size()) names.PrefetchName(all[k + kAhead / 2].hash);
        const ScannedLink& l = all[k];
        const std::string_view name = file.substr(l.nameStart, l.nameLength);
        *target = names.Find(name, l.hash);
        if (*target++ < 0) {
          line += LineEndsIn(file, counted, l.nameStart);
          counted = l.nameStart;
          errors[i].push_back({line, true, "link to " + Quoted(std::string(name)) + ", a topic that does not exist"});
        }
      }
    });
    for (std::vector<Diagnostic>& e : errors) std::move(e.begin(), e.end(), std::back_inserter(result.diagnostics));

    // No more bytes of the file are read: its pages are let go of in parallel, in one
    // large range per thread. Unmapped at the end, they would keep one thread at it for
    // milliseconds.
    const std::uint64_t share = size / threads;
    ForEachPiece(threads, threads, [&](std::size_t c, unsigned) {
      map.Release(share * c, c + 1 == threads ? size : share * (c + 1));
    });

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
  // A wide table makes many wide lines: the first of each topic stands for the others.
  std::vector<Diagnostic> kept;
  std::size_t topic = 0, first = 0;
  std::int64_t more = 0;
  bool any = false;
  const auto closeTopic = [&] {
    if (any && more > 0) kept[first].message += " (and " + std::to_string(more) + " more lines of this topic)";
    any = false;
    more = 0;
  };
  for (Diagnostic& d : result.diagnostics) {
    while (topic < topics.size() && topics[topic].line <= d.line) {
      closeTopic();
      ++topic;
    }
    if (d.wide && any) {
      ++more;
      continue;
    }
    if (d.wide) {
      any = true;
      first = kept.size();
    }
    kept.push_back(std::move(d));
  }
  closeTopic();
  result.diagnostics = std::move(kept);
  return result;
}

}  // namespace qx::qxhlp
