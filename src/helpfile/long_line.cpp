#include "helpfile/long_line.h"

#include <bit>

#include "helpfile/chunk_masks.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kChunk = 64;
constexpr std::string_view kHeader = ".TOPIC:";
// The longest UTF-8 sequence: a character may be cut by the end of a read when fewer
// bytes than this are left.
constexpr std::size_t kLongestSequence = 4;

}  // namespace

LongLineMeasure::LongLineMeasure(std::int64_t line, std::int64_t start, lang::Encoding encoding)
    : due_(start), encoding_(encoding) {
  line_.line = line;
  line_.spacing = kFirstSpacing;
  at_.byte = start;
}

void LongLineMeasure::Note() {
  if (at_.byte < due_) return;
  line_.checkpoints.push_back(at_);
  if (line_.checkpoints.size() == kMostCheckpoints) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < line_.checkpoints.size(); i += 2) line_.checkpoints[kept++] = line_.checkpoints[i];
    line_.checkpoints.resize(kept);
    line_.spacing *= 2;
  }
  due_ = line_.checkpoints.back().byte + line_.spacing;
}

void LongLineMeasure::Plain(std::int64_t count) {
  while (count > 0) {
    // Up to the next checkpoint due, which falls on one of these characters or after them.
    const std::int64_t step = due_ > at_.byte ? std::min(count, due_ - at_.byte) : 0;
    at_.byte += step;
    at_.places += step;
    at_.columns += step;
    count -= step;
    if (count > 0) {
      Note();
      ++at_.byte;
      ++at_.places;
      ++at_.columns;
      --count;
    }
  }
  line_.places = at_.places;
  line_.columns = at_.columns;
}

LongLineMeasure::Outcome LongLineMeasure::End(const char* block, std::size_t p, std::size_t n, bool eof) {
  std::int64_t after = 1;
  if (p == n) {
    after = 0;  // the end of the file
  } else if (block[p] == '\r') {
    if (p + 1 == n && !eof) return Outcome::More;  // CR LF?
    if (p + 1 < n && block[p + 1] == '\n') after = 2;
  }
  line_.end = at_.byte;
  line_.next = at_.byte + after;
  line_.places = at_.places;
  line_.columns = at_.columns;
  return mayBeHeader_ ? Outcome::Header : Outcome::Ended;
}

LongLineMeasure::Outcome LongLineMeasure::Take(const char* block, std::size_t n, bool eof) {
  const std::string_view text(block, n);
  std::size_t p = 0;
  if (!started_) {
    started_ = true;
    Note();
    mayBeHeader_ = text.substr(0, kHeader.size()) == kHeader;
    if (mayBeHeader_) {
      Plain(static_cast<std::int64_t>(kHeader.size()));
      p = kHeader.size();
    }
  }
  if (mayBeHeader_) {
    const std::size_t blank = text.find_first_not_of(' ', p);
    const std::size_t to = blank == std::string_view::npos ? n : blank;
    Plain(static_cast<std::int64_t>(to - p));
    p = to;
    if (p == n) return eof ? End(block, p, n, eof) : Outcome::More;
    if (block[p] == '\r' || block[p] == '\n') return End(block, p, n, eof);
    mayBeHeader_ = false;
  }
  const bool utf8 = encoding_ == lang::Encoding::Utf8;
  while (p < n) {
    // A chunk at a time: the bytes that need a look of their own are line ends, tabs
    // and, in UTF-8 text, bytes beyond ASCII; the others are a place and a column each.
    const std::size_t chunk = p / kChunk * kChunk;
    const ChunkMasks m = MasksOf(block + chunk);
    std::uint64_t stops = m.cr | m.lf | m.tab | (utf8 ? m.high : 0);
    stops &= ~std::uint64_t{0} << (p - chunk);
    const std::size_t chunkEnd = std::min(chunk + kChunk, n);
    while (p < chunkEnd) {
      const std::size_t stop = stops == 0 ? chunkEnd : std::min(chunk + static_cast<std::size_t>(std::countr_zero(stops)), chunkEnd);
      Plain(static_cast<std::int64_t>(stop - p));
      p = stop;
      if (p == chunkEnd) break;
      const char c = block[p];
      if (c == '\r' || c == '\n') return End(block, p, n, eof);
      if (c != '\t' && n - p < kLongestSequence && !eof) return Outcome::More;
      Note();
      Advance(text, p, at_, encoding_);
      line_.places = at_.places;
      line_.columns = at_.columns;
      // A UTF-8 character may reach into the next chunk.
      stops = p >= chunk + kChunk ? 0 : stops & (~std::uint64_t{0} << (p - chunk));
    }
  }
  return eof ? End(block, p, n, eof) : Outcome::More;
}

}  // namespace qx::helpfile
