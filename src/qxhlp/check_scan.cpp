// A piece is read whole (plus the end of its last line) with pread, then walked 64 bytes
// at a time: a mask of the bytes below 32 and DEL finds line ends, tabs, link marks and
// control bytes together, so ordinary text costs a few vector instructions per chunk.
// (Reading beats mapping the file: a fault per page of a mapping costs more than the
// copy.)
#include "qxhlp/check_scan.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qxhlp/help_book.h"

namespace qx::qxhlp {
namespace {

constexpr char kLinkStart = 17, kLinkEnd = 16;
constexpr std::size_t kPad = 64;
constexpr std::size_t kMoreBytes = std::size_t{1} << 20;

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

// The bytes of one piece. Each thread keeps its storage from piece to piece: pieces are
// megabytes, and fresh pages for each would cost more than reading them.
// The bytes of one piece. Each thread keeps its storage from piece to piece: pieces are
// megabytes, and fresh pages for each would cost more than reading them. What lies past
// the data is zero, so that the last chunk can be loaded whole.
class Buffer {
 public:
  Buffer(int fd, std::int64_t base) : fd_(fd), base_(base), bytes_(Storage()) {}
  // Reads on up to the file offset until, or to the end of the file.
  void ReadTo(std::int64_t until) {
    while (base_ + static_cast<std::int64_t>(size_) < until && !eof_) {
      const std::size_t want = static_cast<std::size_t>(until - base_) - size_;
      if (bytes_.size() < size_ + want + kPad) bytes_.resize(size_ + want + kPad);
      const ssize_t got = pread(fd_, bytes_.data() + size_, want, base_ + static_cast<std::int64_t>(size_));
      if (got < 0) {
        if (errno == EINTR) continue;
        throw std::runtime_error(std::strerror(errno));
      }
      if (got == 0) eof_ = true;
      size_ += static_cast<std::size_t>(got);
    }
    if (bytes_.size() < size_ + kPad) bytes_.resize(size_ + kPad);
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(size_), kPad, '\0');
  }
  void ReadMore() { ReadTo(base_ + static_cast<std::int64_t>(size_ + kMoreBytes)); }
  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return size_; }
  bool eof() const { return eof_; }

 private:
  static std::vector<char>& Storage() {
    thread_local std::vector<char> storage;
    return storage;
  }
  int fd_;
  std::int64_t base_;
  std::vector<char>& bytes_;
  std::size_t size_ = 0;
  bool eof_ = false;
};

bool IsHeader(const char* s, std::size_t n) {
  if (n < 7 || std::memcmp(s, ".TOPIC:", 7) != 0) return false;
  for (std::size_t i = 7; i < n; ++i)
    if (s[i] != ' ') return false;
  return true;
}

// The columns a line takes in the viewer, which expands a tab at 1-based position p
// with 4 - p % 4 blanks.
std::size_t Columns(const char* s, std::size_t n) {
  std::size_t w = 0;
  for (std::size_t i = 0; i < n; ++i) w += s[i] == '\t' ? 4 - (w + 1) % 4 : 1;
  return w;
}

std::string Hex(unsigned char c) {
  static const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

class PieceScanner {
 public:
  PieceScanner(ScannedPiece& out) : out_(out) {}

  void Scan(const char* b, std::size_t from, std::size_t to, std::size_t size) {
    b_ = b;
    std::size_t lineStart = from;
    std::uint64_t crBefore = from > 0 && b[from - 1] == '\r' ? std::uint64_t{1} << 63 : 0;
    for (std::size_t chunk = from / 64 * 64; chunk < size; chunk += 64) {
      if (chunk < from && chunk > 0) crBefore = b[chunk - 1] == '\r' ? std::uint64_t{1} << 63 : 0;
      std::uint64_t mask = SpecialMask(b + chunk, crBefore);
      if (chunk < from) mask &= ~std::uint64_t{0} << (from - chunk);
      if (size - chunk < 64) mask &= (std::uint64_t{1} << (size - chunk)) - 1;
      while (mask) {
        const std::size_t pos = chunk + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        const char c = b[pos];
        if (c == '\n' || c == '\r') {
          EndLine(lineStart, pos);
          // The LF of a CR LF is no special byte: it is stepped over here.
          lineStart = pos + 1 + (c == '\r' && pos + 1 < size && b[pos + 1] == '\n');
          // What starts at to is the next piece's.
          if (lineStart >= to) return;
        } else if (c == '\t') {
          tab_ = true;
        } else if (c == kLinkStart) {
          opens_.push_back(pos);
        } else if (c == kLinkEnd) {
          for (const std::size_t open : opens_) AddLink(open + 1, pos);
          opens_.clear();
        } else if (control_ < 0) {
          control_ = static_cast<unsigned char>(c);
        }
      }
    }
    // The last line of the file, without a line end.
    if (lineStart < size) EndLine(lineStart, size);
  }

 private:
  void AddLink(std::size_t start, std::size_t end) {
    LinkStore& store = *out_.store;
    store.links.push_back({store.names.size(), static_cast<std::uint32_t>(end - start),
                           static_cast<std::uint32_t>(out_.lines + 1), static_cast<std::int32_t>(out_.headers.size()) - 1});
    store.names.append(b_ + start, end - start);
    ++out_.linkCount;
  }

  void EndLine(std::size_t s, std::size_t e) {
    const std::int64_t line = ++out_.lines;
    const bool tab = tab_;
    const int control = control_;
    tab_ = false;
    control_ = -1;
    if (line == 1 && out_.firstIsName) {
      out_.firstLine.assign(b_ + s, e - s);
      DropLineLinks(line);
      return;
    }
    if (nextIsName_) {
      nextIsName_ = false;
      out_.headers.back().name.assign(b_ + s, e - s);
      out_.headers.back().named = true;
      DropLineLinks(line);
      return;
    }
    if (b_[s] == '.' && IsHeader(b_ + s, e - s)) {
      out_.headers.push_back({line, {}, false});
      nextIsName_ = true;
      return;
    }
    if (out_.headers.empty()) {
      ++out_.leading;
      if (out_.firstText == 0 && std::find_if(b_ + s, b_ + e, [](char c) { return c != ' ' && c != '\t'; }) != b_ + e)
        out_.firstText = line;
    }
    if (!opens_.empty()) {
      out_.diagnostics.push_back({line, true, "link mark without its end mark (column " +
                                                  std::to_string(Columns(b_ + s, opens_.front() - s) + 1) + ")", false});
      opens_.clear();
    }
    const std::size_t width = tab ? Columns(b_ + s, e - s) : e - s;
    if (width > kTextWidth)
      out_.diagnostics.push_back({line, false, "line is " + std::to_string(width) + " columns wide, the text area " +
                                                   std::to_string(kTextWidth) + ": it needs sideways scrolling", true});
    if (control >= 0)
      out_.diagnostics.push_back({line, false, "control byte " + Hex(static_cast<unsigned char>(control)) +
                                                   " is shown as a glyph", false});
  }

  void DropLineLinks(std::int64_t line) {
    LinkStore& store = *out_.store;
    while (out_.linkCount > 0 && store.links.back().line == static_cast<std::uint64_t>(line)) {
      store.names.resize(store.links.back().nameStart);
      store.links.resize(store.links.size() - 1);
      --out_.linkCount;
    }
    opens_.clear();
  }

  ScannedPiece& out_;
  const char* b_ = nullptr;
  bool tab_ = false;
  int control_ = -1;
  std::vector<std::size_t> opens_;
  bool nextIsName_ = false;

 public:
  bool EndsWithHeader() const { return nextIsName_; }
};

}  // namespace

ScannedPiece ScanPiece(int fd, std::int64_t from, std::int64_t to, bool firstIsName, LinkStore& store) {
  ScannedPiece out;
  out.firstIsName = firstIsName;
  out.store = &store;
  out.firstLink = store.links.size();
  const std::int64_t base = from > 0 ? from - 1 : 0;
  Buffer buffer(fd, base);
  buffer.ReadTo(to);
  const char* b = buffer.data();
  // The first line that starts at from or later.
  std::size_t start = static_cast<std::size_t>(from - base);
  const std::size_t end = static_cast<std::size_t>(to - base);
  if (from > 0 && start < buffer.size()) {
    const char before = b[0];
    if (before == '\r' && b[start] == '\n') {
      ++start;
    } else if (before != '\n' && before != '\r') {
      while (start < end && start < buffer.size() && b[start] != '\n' && b[start] != '\r') ++start;
      if (start >= end || start >= buffer.size()) return out;  // no line starts in the piece
      if (b[start] == '\r' && start + 1 == buffer.size()) {
        buffer.ReadTo(base + static_cast<std::int64_t>(start) + 2);
        b = buffer.data();
      }
      start += b[start] == '\r' && start + 1 < buffer.size() && b[start + 1] == '\n' ? 2 : 1;
    }
  }
  if (start >= end || start >= buffer.size()) return out;
  // Read on until the last line that starts in the piece has ended, with the LF of a
  // CR LF.
  for (std::size_t i = end - 1;;) {
    while (i < buffer.size() && b[i] != '\n' && b[i] != '\r') ++i;
    if (buffer.eof() || (i < buffer.size() && (b[i] == '\n' || i + 1 < buffer.size()))) break;
    buffer.ReadMore();
    b = buffer.data();
  }
  PieceScanner scanner(out);
  scanner.Scan(b, start, end, buffer.size());
  out.endsWithHeader = scanner.EndsWithHeader();
  return out;
}

}  // namespace qx::qxhlp
