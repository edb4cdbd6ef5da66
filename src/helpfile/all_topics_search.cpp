/*
 * Searches a help file one block per Step, so a caller can do other work or stop in between. The
 * scan marks offsets worth checking: a header line there starts a new topic named by the line
 * after it, and a confirmed match goes to Add. The topic's name, and whether it has an entry yet,
 * carry over from one block to the next.
 */
#include "helpfile/all_topics_search.h"

#include <sys/stat.h>

#include "helpfile/block_scan.h"
#include "helpfile/help_file_scan.h"
#include "helpfile/topic_text.h"

namespace qx::helpfile {
namespace {

// The offset of the line end of the line holding b[from], or size.
std::size_t LineEnd(const char* b, std::size_t from, std::size_t size) {
  while (from < size && b[from] != '\r' && b[from] != '\n') ++from;
  return from;
}

// Past the line end at b[end] (CR LF, CR or LF); a block holds whole lines.
std::size_t PastLineEnd(const char* b, std::size_t end, std::size_t size) {
  if (end >= size) return size;
  // CR LF is one line end: with CR at 10 and LF at 11 the next line starts at 12, after a lone CR
  // at 11.
  return b[end] == '\r' && end + 1 < size && b[end + 1] == '\n' ? end + 2 : end + 1;
}

}  // namespace

AllTopicsSearch::AllTopicsSearch(int fd, std::string_view query)
    : query_(query), filter_(query_), scan_(filter_, true), blocks_(fd, 0, filter_.lastOffset) {
  struct stat st {};
  if (fstat(fd, &st) == 0) fileSize_ = st.st_size;
}

std::size_t AllTopicsSearch::TakeName(const char* b, std::size_t from, std::size_t size) {
  const std::size_t end = LineEnd(b, from, size);
  name_.assign(b + from, end - from);
  return PastLineEnd(b, end, size);
}

void AllTopicsSearch::Add(const char* b, std::size_t begin, std::size_t size) {
  // A topic gets its entry at its first match, so one without matches is not listed; later matches
  // only raise the count.
  if (!counted_) {
    counted_ = true;
    const char* start = b + begin;
    while (start[-1] != '\r' && start[-1] != '\n') --start;  // b[-1] is a line end
    std::string line(start, b + LineEnd(b, begin, size));
    // Tabs are expanded before the cut, so that kLineKept limits the expanded text.
    ExpandTabs(line);
    if (line.size() > FoundTopic::kLineKept) line.resize(FoundTopic::kLineKept);
    found_.push_back({name_, 0, std::move(line)});
  }
  ++found_.back().matches;
}

bool AllTopicsSearch::Step() {
  if (finished_) return false;
  // A query that cannot match ends the search before a block is read.
  if (!query_.Matchable() || !blocks_.Next()) {
    finished_ = true;
    return false;
  }
  const char* b = blocks_.Data();
  const std::size_t size = blocks_.Size();
  // Matches before this offset lie in a header or name line.
  std::size_t skip = 0;
  if (nameNext_) {
    nameNext_ = false;
    skip = TakeName(b, 0, size);
  }
  RunResult run;
  for (const ChunkEvents& e : scan_.Scan(blocks_, -1, &run)) {
    const SearchMasks& m = e.masks;
    ForEachBit(m.candidates | m.marks | m.dots, [&](std::size_t i) {
      const std::size_t at = e.chunk + i;
      if (at < skip) return;
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (m.dots & bit) {
        const std::size_t end = LineEnd(b, at, size);
        if (IsHeaderLine(std::string_view(b + at, end - at))) {
          inTopic_ = true;
          counted_ = false;
          name_.clear();
          const std::size_t name = PastLineEnd(b, end, size);
          if (name < size) {
            skip = TakeName(b, name, size);
          } else {
            // The header was the block's last line, so the name is taken from the start of the
            // next block.
            nameNext_ = true;
            skip = size;
          }
          return;
        }
      }
      // Text ahead of the first header belongs to no topic and is not counted.
      if (!inTopic_) return;
      if ((m.candidates & bit) && query_.ContiguousEnd(b, at, size)) Add(b, at, size);
      if (m.marks & bit) query_.MatchesAcross(b, at, size, [&](std::size_t begin, std::size_t) { Add(b, begin, size); });
    });
  }
  return true;
}

}  // namespace qx::helpfile
