#include "helpfile/all_topics_search.h"

#include <sys/stat.h>

#include <algorithm>

#include "helpfile/block_scan.h"
#include "helpfile/help_file_scan.h"
#include "helpfile/topic_text.h"

namespace qx::helpfile {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The offset of the line end of the line holding b[from], or size.
std::size_t LineEnd(const char* b, std::size_t from, std::size_t size) {
  while (from < size && !IsLineEnd(b[from])) ++from;
  return from;
}

// A header is its mark and blanks: a line with another byte past the first few is none,
// so that the look for the line's end stops there. The end of a line that may be a
// header, or 0.
std::size_t HeaderEnd(const char* b, std::size_t at, std::size_t size) {
  constexpr std::size_t kMarkAtMost = 16;
  std::size_t p = at;
  while (p < size && !IsLineEnd(b[p]) && (p - at < kMarkAtMost || b[p] == ' ')) ++p;
  return p == size || IsLineEnd(b[p]) ? p : 0;
}

// Past the line end at b[end] (CR LF, CR or LF); a block holds whole lines.
std::size_t PastLineEnd(const char* b, std::size_t end, std::size_t size) {
  if (end >= size) return size;
  // CR LF is one line end: with CR at 10 and LF at 11 the next line starts at 12, after a lone CR
  // at 11.
  return b[end] == '\r' && end + 1 < size && b[end + 1] == '\n' ? end + 2 : end + 1;
}

// Text with its tabs expanded, cut to at most n bytes (at a character's start in UTF-8).
std::string Expanded(std::string_view text, std::size_t n, lang::Encoding encoding) {
  std::string s(text);
  ExpandTabs(s, encoding);
  if (s.size() > n) {
    while (encoding == lang::Encoding::Utf8 && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
  }
  return s;
}

}  // namespace

FoundLine KeptLine(std::string_view line, std::size_t begin, std::size_t end, lang::Encoding encoding) {
  constexpr std::size_t kKept = FoundLine::kLineKept;
  // The bytes of text as shown, at most kKept of them: most lines hold no tab.
  const auto shown = [encoding](std::string_view text) {
    return text.find('\t') == std::string_view::npos ? std::min(text.size(), FoundLine::kLineKept)
                                                     : Expanded(text, FoundLine::kLineKept, encoding).size();
  };
  std::size_t from = 0;
  // The text before the match, when it is short enough as shown to be all of it.
  if (begin >= FoundLine::kFromStart || shown(line.substr(0, begin)) >= FoundLine::kFromStart) {
    from = begin - std::min(begin, FoundLine::kLead);
    while (encoding == lang::Encoding::Utf8 && from < begin && (static_cast<unsigned char>(line[from]) & 0xC0) == 0x80)
      ++from;
  }
  // With the bytes of a character that the cut would part.
  const std::string_view rest = line.substr(from, kKept + 3);
  FoundLine kept{Expanded(rest, kKept, encoding), 0, 0, from > 0};
  kept.begin = std::min(shown(rest.substr(0, begin - from)), kept.text.size());
  kept.end = std::min(shown(rest.substr(0, std::max(end, begin) - from)), kept.text.size());
  return kept;
}

AllTopicsSearch::AllTopicsSearch(int fd, std::string_view query, lang::Encoding encoding)
    : query_(query, encoding),
      filter_(query_),
      scan_(filter_, true),
      blocks_(fd, encoding == lang::Encoding::Utf8 ? static_cast<std::int64_t>(lang::kByteOrderMark.size()) : 0,
              filter_.lastOffset) {
  struct stat st {};
  if (fstat(fd, &st) == 0) fileSize_ = st.st_size;
}

std::size_t AllTopicsSearch::TakeName(const char* b, std::size_t from, std::size_t size) {
  const std::size_t end = LineEnd(b, from, size);
  name_.assign(b + from, end - from);
  return PastLineEnd(b, end, size);
}

void AllTopicsSearch::Add(const char* b, std::size_t begin, std::size_t end, std::size_t size) {
  if (!counted_) {
    counted_ = true;
    // As much of the line as its row may keep: b[-1] is a line end.
    const char* start = b + begin;
    while (b + begin - start < static_cast<std::ptrdiff_t>(FoundLine::kFromStart) && !IsLineEnd(start[-1])) --start;
    const char* stop = b + begin;
    const char* limit = std::min(b + size, start + FoundLine::kFromStart + FoundLine::kLineKept);
    while (stop < limit && !IsLineEnd(*stop)) ++stop;
    const auto at = static_cast<std::size_t>(b + begin - start);
    found_.push_back({name_, 0,
                      KeptLine(std::string_view(start, static_cast<std::size_t>(stop - start)), at,
                               at + (end - begin), query_.Encoding())});
  }
  ++found_.back().matches;
}

bool AllTopicsSearch::Step() {
  if (finished_) return false;
  if (!query_.Matchable()) {
    finished_ = true;
    return false;
  }
  if (!inBlock_) {
    pos_ = 0;
    const LineBlocks::Read read = blocks_.Next();
    if (read == LineBlocks::Read::More) return true;
    if (read == LineBlocks::Read::End) {
      finished_ = true;
      return false;
    }
    inBlock_ = true;
    skip_ = 0;
    if (nameNext_) {
      nameNext_ = false;
      skip_ = TakeName(blocks_.Data(), 0, blocks_.Size());
    }
  }
  const char* b = blocks_.Data();
  const std::size_t size = blocks_.Size(), to = std::min(size, pos_ + kPart);
  RunResult run;
  for (const ChunkEvents& e : scan_.Scan(blocks_, pos_, to, -1, &run)) {
    const SearchMasks& m = e.masks;
    ForEachBit(m.candidates | m.marks | m.dots, [&](std::size_t i) {
      const std::size_t at = e.chunk + i;
      if (at < skip_) return;
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (m.dots & bit) {
        const std::size_t end = HeaderEnd(b, at, size);
        if (end != 0 && IsHeaderLine(std::string_view(b + at, end - at))) {
          inTopic_ = true;
          counted_ = false;
          name_.clear();
          const std::size_t name = PastLineEnd(b, end, size);
          if (name < size) {
            skip_ = TakeName(b, name, size);
          } else {
            nameNext_ = true;
            skip_ = size;
          }
          return;
        }
      }
      if (!inTopic_) return;
      if (m.candidates & bit) {
        if (const std::size_t end = query_.ContiguousEnd(b, at, size)) Add(b, at, end, size);
      }
      if (m.marks & bit) {
        query_.MatchesAcross(b, at, size, [&](std::size_t begin, std::size_t end) { Add(b, begin, end, size); });
      }
    });
  }
  pos_ = to;
  if (pos_ >= size) inBlock_ = false;
  return true;
}

}  // namespace qx::helpfile
