// A piece is walked in the file's own pages, 64 bytes at a time: a mask of the bytes
// below 32 and DEL finds line ends, tabs, link marks and control bytes together, so
// ordinary text costs a few vector instructions per chunk and a few more per line.
#include "helpfile/piece_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "helpfile/format.h"
#include "helpfile/line_index.h"
#include "helpfile/topic_names.h"

namespace qx::helpfile {
namespace {

// Bit i set when byte i is below 32 or DEL, except an LF right after a CR (bit 63 of
// crBefore: the chunk before ended with a CR), which only completes a line end. Sets
// crBefore for the next chunk.
std::uint64_t SpecialMask(const char* p, std::uint64_t& crBefore) {
  std::uint64_t special = 0, cr = 0, lf = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F);
  const __m128i crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n');
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + part);
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, top), v);
    const int shift = 16 * part;
    const auto bits = [](__m128i m) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))); };
    special |= bits(_mm_or_si128(low, _mm_cmpeq_epi8(v, del))) << shift;
    cr |= bits(_mm_cmpeq_epi8(v, crs)) << shift;
    lf |= bits(_mm_cmpeq_epi8(v, lfs)) << shift;
  }
#else
  for (int i = 0; i < 64; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (c < 0x20 || c == 0x7F) special |= bit;
    if (c == '\r') cr |= bit;
    if (c == '\n') lf |= bit;
  }
#endif
  const std::uint64_t completing = lf & ((cr << 1) | (crBefore >> 63));
  crBefore = cr;
  return special & ~completing;
}

// The first CR or LF in [from, to) of b, or to.
std::size_t LineEnd(const char* b, std::size_t from, std::size_t to) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n');
  for (; i + 16 <= to; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, crs), _mm_cmpeq_epi8(v, lfs)));
    if (ends != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(ends)));
  }
#endif
  while (i < to && b[i] != '\n' && b[i] != '\r') ++i;
  return i;
}

class PieceScanner {
 public:
  PieceScanner(std::string_view text, const PieceReading& reading, ScannedPiece& out, LargeArray<ScannedLink>& links)
      : b_(text.data()), size_(text.size()), reading_(reading), out_(out), links_(links),
        utf8_(reading.encoding == lang::Encoding::Utf8) {}

  // The lines from the line start from on, up to the last one that starts before to.
  void Scan(std::size_t from, std::size_t to) {
    std::size_t lineStart = from;
    const std::size_t first = from / 64 * 64;
    std::uint64_t crBefore = first > 0 && b_[first - 1] == '\r' ? std::uint64_t{1} << 63 : 0;
    for (std::size_t chunk = first; chunk < size_; chunk += 64) {
      std::uint64_t mask;
      if (size_ - chunk >= 64) {
        mask = SpecialMask(b_ + chunk, crBefore);
      } else {
        // The file's last bytes: loaded whole from a copy, since the page after them
        // may not be there.
        char tail[64] = {};
        std::memcpy(tail, b_ + chunk, size_ - chunk);
        mask = SpecialMask(tail, crBefore) & ((std::uint64_t{1} << (size_ - chunk)) - 1);
      }
      if (chunk < from) mask &= ~std::uint64_t{0} << (from - chunk);
      while (mask) {
        const std::size_t pos = chunk + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        const char c = b_[pos];
        if (c == '\n' || c == '\r') {
          EndLine(lineStart, pos);
          // The LF of a CR LF is no special byte: it is stepped over here.
          lineStart = pos + 1 + (c == '\r' && pos + 1 < size_ && b_[pos + 1] == '\n');
          // What starts at to is the next piece's.
          if (lineStart >= to) return;
        } else if (c == '\t') {
          ++tabs_;
        } else if (c == kLinkStart) {
          opens_.push_back(pos);
          marks_ |= kOpenLink;
        } else if (c == kLinkEnd) {
          for (const std::size_t open : opens_) AddLink(open + 1, pos);
          opens_.clear();
          marks_ &= ~kOpenLink;
        } else if (control_ < 0) {
          control_ = static_cast<unsigned char>(c);
          marks_ |= kControl;
        }
      }
    }
    // The last line of the file, without a line end.
    if (lineStart < size_) EndLine(lineStart, size_);
  }

  bool EndsWithHeader() const { return nextIsName_; }

 private:
  void AddLink(std::size_t start, std::size_t end) {
    // Hashed while its bytes are at hand: the lookup comes long after.
    const std::string_view name(b_ + start, end - start);
    links_.push_back({start, static_cast<std::uint32_t>(name.size()), NameHash(name, reading_.encoding)});
    ++out_.linkCount;
  }

  // Most lines are plain text neither wide nor a header, which only need counting. A
  // tab widens a line by 3 columns at most, and no other byte takes more than a column
  // (a character of UTF-8 text takes at most as many as its bytes): only where that could
  // make it too wide are its columns counted.
  void EndLine(std::size_t s, std::size_t e) {
    ++out_.lines;
    const std::size_t tabs = tabs_;
    tabs_ = 0;
    if ((marks_ | watch_) == 0 && b_[s] != '.' && static_cast<std::int64_t>(e - s + 3 * tabs) <= reading_.textWidth)
      return;
    LookAtLine(s, e, tabs > 0);
    marks_ = 0;
    watch_ = nextIsName_ || out_.headers.empty();
  }

  void LookAtLine(std::size_t s, std::size_t e, bool tab) {
    const std::int64_t line = out_.lines;
    const int control = control_;
    control_ = -1;
    if (line == 1 && out_.firstIsName) {
      out_.firstLine.assign(b_ + s, e - s);
      DropLineLinks(s);
      return;
    }
    if (nextIsName_) {
      nextIsName_ = false;
      out_.headers.back().name.assign(b_ + s, e - s);
      out_.headers.back().named = true;
      DropLineLinks(s);
      return;
    }
    if (b_[s] == '.' && IsHeaderLine({b_ + s, e - s})) {
      out_.headers.push_back({line, {}, false, out_.linkCount});
      nextIsName_ = true;
      return;
    }
    if (out_.headers.empty()) {
      ++out_.leading;
      if (out_.firstText == 0 && std::find_if(b_ + s, b_ + e, [](char c) { return c != ' ' && c != '\t'; }) != b_ + e)
        out_.firstText = line;
    }
    if (!opens_.empty()) {
      out_.notes.push_back({line, LineNote::Kind::OpenLink, Columns(s, opens_.front()) + 1});
      opens_.clear();
    }
    const std::int64_t width = tab || utf8_ ? Columns(s, e) : static_cast<std::int64_t>(e - s);
    if (width > reading_.textWidth) out_.notes.push_back({line, LineNote::Kind::Wide, width});
    if (control >= 0) out_.notes.push_back({line, LineNote::Kind::Control, control});
  }

  // What bytes [s, e) of a line take on the screen.
  std::int64_t Columns(std::size_t s, std::size_t e) const { return ExpandedWidth({b_ + s, e - s}, reading_.encoding); }

  // Those of the line that starts at s.
  void DropLineLinks(std::size_t s) {
    while (out_.linkCount > 0 && links_.back().nameStart >= s) {
      links_.resize(links_.size() - 1);
      --out_.linkCount;
    }
    opens_.clear();
  }

  const char* b_;
  std::size_t size_;
  const PieceReading& reading_;
  ScannedPiece& out_;
  LargeArray<ScannedLink>& links_;
  // What makes a line more than plain text, so that it is looked at closely: marks_ of
  // the bytes in it, watch_ of where it lies (a name line, or before the piece's first
  // header).
  static constexpr unsigned kOpenLink = 1, kControl = 2;
  unsigned marks_ = 0;
  std::size_t tabs_ = 0;  // in the line so far
  bool watch_ = true;
  int control_ = -1;  // the first control byte of the line
  std::vector<std::size_t> opens_;
  bool nextIsName_ = false;
  bool utf8_;
};

}  // namespace

std::int64_t LineEndsIn(std::string_view text, std::uint64_t from, std::uint64_t to) {
  std::int64_t ends = 0;
  std::size_t i = from;
  const auto endsAt = [&](std::size_t at) {
    return text[at] == '\r' || (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'));
  };
  if (i == 0 && i < to) ends += endsAt(i++);
#if defined(__SSE2__)
  // Sixteen bytes at a time, each compared with the byte before it as well.
  const __m128i crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n');
  for (; i + 16 <= to; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i - 1));
    const __m128i lf = _mm_andnot_si128(_mm_cmpeq_epi8(before, crs), _mm_cmpeq_epi8(v, lfs));
    const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(v, crs), lf);
    ends += std::popcount(static_cast<unsigned>(_mm_movemask_epi8(end)));
  }
#endif
  for (; i < to; ++i) ends += endsAt(i);
  return ends;
}

ScannedPiece ScanPiece(std::string_view text, std::uint64_t from, std::uint64_t to, bool firstIsName,
                       const PieceReading& reading, LargeArray<ScannedLink>& links) {
  ScannedPiece out;
  out.firstIsName = firstIsName;
  out.links = &links;
  out.firstLink = links.size();
  const char* b = text.data();
  const std::size_t size = text.size();
  // The first line that starts at from or later.
  std::size_t start = from;
  if (from > 0 && from < size) {
    const char before = b[from - 1];
    if (before == '\r' && b[from] == '\n') {
      ++start;
    } else if (before != '\n' && before != '\r') {
      start = LineEnd(b, start, to);
      if (start >= to) return out;  // no line starts in the piece
      start += b[start] == '\r' && start + 1 < size && b[start + 1] == '\n' ? 2 : 1;
    }
  }
  if (start >= to || start >= size) return out;
  out.start = start;
  PieceScanner scanner(text, reading, out, links);
  scanner.Scan(start, to);
  out.endsWithHeader = scanner.EndsWithHeader();
  return out;
}

}  // namespace qx::helpfile
