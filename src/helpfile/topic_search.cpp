#include "helpfile/topic_search.h"

#include <bit>
#include <utility>

#include "helpfile/block_scan.h"

namespace qx::helpfile {
namespace {

// Columns of the line as shown, followed from its start to each match in turn: tabs
// are expanded as the topic text expands them.
class ShownColumns {
 public:
  // The columns (from 1) at which bytes begin and end of the line that holds them are
  // shown; begin never goes back on the same line.
  std::pair<std::int64_t, std::int64_t> At(const char* b, std::int64_t line, std::size_t begin, std::size_t end) {
    if (line != line_) {
      line_ = line;
      const char* p = b + begin;
      while (p[-1] != '\r' && p[-1] != '\n') --p;  // b[-1] is a line end
      pos_ = static_cast<std::size_t>(p - b);
      width_ = 0;
    }
    width_ = Advance(b, pos_, begin, width_);
    pos_ = begin;
    return {width_ + 1, Advance(b, begin, end, width_) + 1};
  }

 private:
  static std::int64_t Advance(const char* b, std::size_t from, std::size_t to, std::int64_t width) {
    for (std::size_t i = from; i < to; ++i) width += b[i] == '\t' ? 4 - (width + 1) % 4 : 1;
    return width;
  }
  std::int64_t line_ = 0;
  std::size_t pos_ = 0;
  std::int64_t width_ = 0;
};

// The mask of the bits below the n-th set bit of mask (n from 1).
std::uint64_t BelowNthBit(std::uint64_t mask, std::int64_t n) {
  for (std::int64_t k = 1; k < n; ++k) mask &= mask - 1;
  return (mask & (~mask + 1)) - 1;
}

}  // namespace

std::vector<TopicMatch> FindInTopic(int fd, std::int64_t textStart, std::int64_t count, const TextQuery& query) {
  std::vector<TopicMatch> matches;
  if (!query.Matchable() || count <= 0) return matches;
  const CandidateFilter filter(query);
  LineBlocks blocks(fd, textStart - 1, filter.lastOffset);
  BlockScan scan(filter, false);
  std::int64_t lines = 0;  // line ends passed
  bool done = false;
  while (!done && blocks.Next()) {
    const char* b = blocks.Data();
    const std::size_t size = blocks.Size();
    ShownColumns columns;
    // Candidates and marks in order of their places give the matches in order.
    const auto add = [&](std::int64_t line, std::size_t begin, std::size_t end) {
      const auto [column, past] = columns.At(b, line, begin, end);
      matches.push_back({static_cast<std::int32_t>(line), static_cast<std::int32_t>(column),
                         static_cast<std::int32_t>(past - column)});
    };
    RunResult run;
    for (const ChunkEvents& e : scan.Scan(blocks, count - lines, &run)) {
      const SearchMasks& m = e.masks;
      const std::int64_t before = lines + e.linesBefore;
      std::uint64_t events = m.candidates | m.marks;
      // The topic's last line ends in this chunk: what follows is the next header.
      if (before + std::popcount(m.ends) >= count) events &= BelowNthBit(m.ends, count - before);
      ForEachBit(events, [&](std::size_t i) {
        const std::size_t at = e.chunk + i;
        const std::int64_t line = before + std::popcount(m.ends & ((std::uint64_t{1} << i) - 1)) + 1;
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (m.candidates & bit) {
          if (const std::size_t end = query.ContiguousEnd(b, at, size)) add(line, at, end);
        }
        if (m.marks & bit) query.MatchesAcross(b, at, size, [&](std::size_t begin, std::size_t end) { add(line, begin, end); });
      });
    }
    lines += run.lines;
    done = run.reachedLimit;
  }
  return matches;
}

}  // namespace qx::helpfile
