#include "helpfile/topic_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

namespace qx::helpfile {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whether n bytes from p are all ASCII: one pass the compiler does many bytes at a time.
bool Ascii(const char* p, std::size_t n) {
  unsigned char any = 0;
  for (std::size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
  return any < 0x80;
}

// The mask of the bits below the n-th set bit of mask (n from 1).
std::uint64_t BelowNthBit(std::uint64_t mask, std::int64_t n) {
  for (std::int64_t k = 1; k < n; ++k) mask &= mask - 1;
  return (mask & (~mask + 1)) - 1;
}

}  // namespace

ShownColumns::ShownColumns(const char* b, std::int64_t firstLine, lang::Encoding encoding)
    : text_(b), utf8_(encoding == lang::Encoding::Utf8), line_(firstLine) {}

ShownColumns::Place ShownColumns::Advance(std::size_t from, std::size_t to, Place at) const {
  while (from < to) {
    const void* tab = std::memchr(text_ + from, '\t', to - from);
    const std::size_t stop = tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - text_) : to;
    const std::size_t n = stop - from;
    at.places += static_cast<std::int64_t>(n);
    at.columns += utf8_ && !Ascii(text_ + from, n) ? lang::utf8::Columns(std::string_view(text_ + from, n))
                                                    : static_cast<std::int64_t>(n);
    if (!tab) break;
    const std::int64_t spaces = 4 - (at.columns + 1) % 4;
    at.places += spaces;
    at.columns += spaces;
    from = stop + 1;
  }
  return at;
}

void ShownColumns::StartLine(std::int64_t line, std::size_t from, std::size_t p) {
  // The line starts in the part: the look back stops there at the latest (the byte
  // before a block is a line end).
  while (p > from && !IsLineEnd(text_[p - 1])) --p;
  line_ = line;
  pos_ = p;
  at_ = {};
}

std::pair<std::int64_t, std::int64_t> ShownColumns::At(std::int64_t line, std::size_t from, std::size_t begin,
                                                       std::size_t end) {
  if (line != line_) StartLine(line, from, begin);
  at_ = Advance(pos_, begin, at_);
  pos_ = begin;
  return {at_.places + 1, Advance(begin, end, at_).places + 1};
}

void ShownColumns::KeepUp(std::int64_t line, std::size_t from, std::size_t to) {
  if (line != line_) {
    StartLine(line, from, to);
    // A CR that ends the part's last line may have its LF at to.
    if (pos_ == to && pos_ > 0 && text_[pos_ - 1] == '\r' && text_[pos_] == '\n') ++pos_;
  }
  // A UTF-8 character may run on past to: the places are kept up to its start.
  std::size_t until = to;
  if (utf8_) {
    for (std::size_t back = 0; back <= 3 && until > pos_ && IsContinuation(text_[until]); ++back) --until;
    if (IsContinuation(text_[until]) && until > pos_) until = to;
  }
  if (until <= pos_) return;
  at_ = Advance(pos_, until, at_);
  pos_ = until;
}

TopicSearch::TopicSearch(int fd, std::int64_t textStart, std::int64_t count, TextQuery query)
    : query_(std::move(query)),
      filter_(query_),
      blocks_(fd, textStart - 1, filter_.lastOffset),
      scan_(filter_, false),
      count_(count),
      done_(!query_.Matchable() || count <= 0),
      columns_(nullptr, 1, query_.Encoding()) {}

bool TopicSearch::Step() {
  if (done_) return false;
  if (!inBlock_) {
    const LineBlocks::Read read = blocks_.Next();
    if (read == LineBlocks::Read::More) return true;
    if (read == LineBlocks::Read::End) {
      done_ = true;
      return false;
    }
    inBlock_ = true;
    pos_ = 0;
    columns_ = ShownColumns(blocks_.Data(), lines_ + 1, query_.Encoding());
  }
  const char* b = blocks_.Data();
  const std::size_t size = blocks_.Size(), from = pos_, to = std::min(size, from + kPart);
  // Candidates and marks in order of their places give the matches in order.
  const auto add = [&](std::int64_t line, std::size_t begin, std::size_t end) {
    const auto [column, past] = columns_.At(line, from, begin, end);
    matches_.push_back({static_cast<std::int32_t>(line), static_cast<std::int32_t>(column),
                        static_cast<std::int32_t>(past - column)});
  };
  RunResult run;
  for (const ChunkEvents& e : scan_.Scan(blocks_, from, to, count_ - lines_, &run)) {
    const SearchMasks& m = e.masks;
    const std::int64_t before = lines_ + e.linesBefore;
    std::uint64_t events = m.candidates | m.marks;
    // The topic's last line ends in this chunk: what follows is the next header.
    if (before + std::popcount(m.ends) >= count_) events &= BelowNthBit(m.ends, count_ - before);
    ForEachBit(events, [&](std::size_t i) {
      const std::size_t at = e.chunk + i;
      const std::int64_t line = before + std::popcount(m.ends & ((std::uint64_t{1} << i) - 1)) + 1;
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (m.candidates & bit) {
        if (const std::size_t end = query_.ContiguousEnd(b, at, size)) add(line, at, end);
      }
      if (m.marks & bit) query_.MatchesAcross(b, at, size, [&](std::size_t begin, std::size_t end) { add(line, begin, end); });
    });
  }
  lines_ += run.lines;
  if (run.reachedLimit) {
    done_ = true;
    return false;
  }
  pos_ = to;
  if (pos_ < size) {
    columns_.KeepUp(lines_ + 1, from, to);
  } else {
    inBlock_ = false;
  }
  return true;
}

std::vector<TopicMatch> FindInTopic(int fd, std::int64_t textStart, std::int64_t count, const TextQuery& query) {
  TopicSearch search(fd, textStart, count, query);
  while (search.Step()) {
  }
  return search.Matches();
}

}  // namespace qx::helpfile
