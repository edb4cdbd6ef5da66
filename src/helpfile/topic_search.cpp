#include "helpfile/topic_search.h"

#include <bit>
#include <string_view>
#include <utility>

#include "helpfile/block_scan.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {
namespace {

// Places in the line with its tabs expanded, followed from its start to each match in
// turn, as the topic text expands them: a tab reaches the next stop by the columns shown,
// every other byte stays one place (a UTF-8 character takes its bytes' places and its
// columns).
class ShownColumns {
 public:
  ShownColumns(const char* b, std::size_t size, lang::Encoding encoding)
      : text_(b, size), utf8_(encoding == lang::Encoding::Utf8) {}

  // The places (from 1) at which bytes begin and end of the line that holds them are
  // shown; begin never goes back on the same line.
  std::pair<std::int64_t, std::int64_t> At(std::int64_t line, std::size_t begin, std::size_t end) {
    if (line != line_) {
      line_ = line;
      const char* p = text_.data() + begin;
      while (p[-1] != '\r' && p[-1] != '\n') --p;  // the byte before the block is a line end
      pos_ = static_cast<std::size_t>(p - text_.data());
      at_ = {};
    }
    at_ = Advance(pos_, begin, at_);
    pos_ = begin;
    return {at_.places + 1, Advance(begin, end, at_).places + 1};
  }

 private:
  struct Place {
    std::int64_t places = 0, columns = 0;
  };
  Place Advance(std::size_t from, std::size_t to, Place at) const {
    for (std::size_t i = from; i < to;) {
      const char c = text_[i];
      if (c == '\t') {
        const std::int64_t spaces = 4 - (at.columns + 1) % 4;
        at.places += spaces;
        at.columns += spaces;
        ++i;
      } else if (utf8_ && static_cast<unsigned char>(c) >= 0x80) {
        std::size_t next = i;
        at.columns += lang::utf8::Width(lang::utf8::Next(text_, next));
        at.places += static_cast<std::int64_t>(next - i);
        i = next;
      } else {
        ++at.places;
        ++at.columns;
        ++i;
      }
    }
    return at;
  }
  std::string_view text_;
  bool utf8_;
  std::int64_t line_ = 0;
  std::size_t pos_ = 0;
  Place at_;
};

// The mask of the bits below the n-th set bit of mask (n from 1).
std::uint64_t BelowNthBit(std::uint64_t mask, std::int64_t n) {
  for (std::int64_t k = 1; k < n; ++k) mask &= mask - 1;
  return (mask & (~mask + 1)) - 1;
}

}  // namespace

std::vector<TopicMatch> FindInTopic(int fd, std::int64_t textStart, std::int64_t count, const TextQuery& query,
                                    lang::Encoding encoding) {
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
    ShownColumns columns(b, size, encoding);
    // Candidates and marks in order of their places give the matches in order.
    const auto add = [&](std::int64_t line, std::size_t begin, std::size_t end) {
      const auto [column, past] = columns.At(line, begin, end);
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
