#include "helpfile/search_masks.h"

#include <bit>

#include "helpfile/chunk_masks.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace qx::helpfile {
namespace {

// The mask and value that take every byte of the set, and as few others as they can.
CandidateFilter::Forms FormsOf(const ByteSet& bytes) {
  int first = 0;
  while (first < 256 && !bytes[static_cast<std::size_t>(first)]) ++first;
  unsigned char mask = 0;
  for (int c = first; c < 256; ++c) {
    if (bytes[static_cast<std::size_t>(c)]) mask |= static_cast<unsigned char>(c ^ first);
  }
  return {mask, static_cast<unsigned char>(first | mask)};
}

// Notes the chunk when it needs a closer look; true when the run ends with it. Inlined
// into each form, so that it counts with the form's instructions.
[[gnu::always_inline]] inline bool Note(std::size_t chunk, const SearchMasks& m, const RunLimits& limits,
                                        ChunkEvents* out, RunResult* r) {
  const int ends = std::popcount(m.ends);
  // With lineEnds 10 and 8 lines so far, a chunk with 3 ends reaches the limit. It is noted even
  // if it holds nothing else, with linesBefore 8, and lines stays 8: the tenth end is the second
  // one inside it.
  r->reachedLimit = limits.lineEnds >= 0 && r->lines + ends >= limits.lineEnds;
  if (r->reachedLimit || (m.candidates | m.marks | (limits.dots ? m.dots : 0))) out[r->noted++] = {chunk, r->lines, m};
  if (!r->reachedLimit) r->lines += ends;
  return r->reachedLimit;
}

}  // namespace

CandidateFilter::CandidateFilter(const TextQuery& query) {
  const std::vector<ByteSet>& forms = query.Forms();
  if (forms.empty()) return;
  lastOffset = forms.size() - 1;
  middleOffset = lastOffset / 2;
  first = FormsOf(forms.front());
  middle = FormsOf(forms[middleOffset]);
  last = FormsOf(forms.back());
  // Rows by high half, each the set of low halves; one bit per different row.
  std::uint16_t rows[16] = {};
  for (int c = 0; c < 256; ++c) {
    if (query.BeforeMark()[static_cast<std::size_t>(c)]) rows[c >> 4] |= static_cast<std::uint16_t>(1u << (c & 15));
  }
  std::uint16_t patterns[8] = {};
  int used = 0;
  for (int h = 0; h < 16; ++h) {
    if (rows[h] == 0) continue;
    int bit = 0;
    while (bit < used && patterns[bit] != rows[h]) ++bit;
    if (bit == used) {
      // Beyond 8 different rows, rows share a bit and each takes the others' low halves.
      bit = used < 8 ? used++ : h % 8;
      patterns[bit] |= rows[h];
    }
    high[h] |= static_cast<unsigned char>(1u << bit);
  }
  for (int bit = 0; bit < used; ++bit) {
    for (int lo = 0; lo < 16; ++lo) {
      if (patterns[bit] & (1u << lo)) low[lo] |= static_cast<unsigned char>(1u << bit);
    }
  }
}

// Fills both ends and dots whatever the run is for; SearchRun clears the one not wanted. Reads
// from one byte before the chunk to lastOffset bytes past its last.
SearchMasks PortableSearchMasks(const char* b, std::size_t chunk, const CandidateFilter& filter) {
  SearchMasks m;
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    const auto c = static_cast<unsigned char>(b[chunk + i]);
    const auto before = static_cast<unsigned char>(b[chunk + i - 1]);
    const auto mid = static_cast<unsigned char>(b[chunk + i + filter.middleOffset]);
    const auto tail = static_cast<unsigned char>(b[chunk + i + filter.lastOffset]);
    if (c == '\r' || (c == '\n' && before != '\r')) m.ends |= bit;
    if ((before == '\n' || before == '\r') && c == '.') m.dots |= bit;
    if (filter.first.Take(c) && filter.middle.Take(mid) && filter.last.Take(tail)) m.candidates |= bit;
    if (IsLinkMark(c) && filter.MayBeBeforeMark(before)) m.marks |= bit;
  }
  return m;
}

#if defined(__SSE2__)

namespace {

// A movemask's bits, put at their place in the chunk's mask.
std::uint64_t Bits32(int movemask, std::size_t part) {
  // With 32 lanes the top bit makes the movemask negative, and widening it directly would set bits
  // 32 to 63 as well. The step through uint32_t prevents that.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(movemask)) << part;
}

// The constants of an SSE2 run, broadcast once.
struct Sse2Lanes {
  __m128i cr, lf, dot, one, marks, fMask, fValue, mMask, mValue, lMask, lValue;
};

// SSE2: 16 bytes at a time. Ends (when lines are counted), dots (when asked), candidates
// and marks of the chunk; the marks' bytes before are looked up one by one, SSE2 having
// no byte shuffle for the table, and marks being few.
template <bool kLines, bool kDots>
SearchMasks Sse2Masks(const char* b, std::size_t chunk, const CandidateFilter& filter, const Sse2Lanes& k,
                      bool* any) {
  SearchMasks m;
  __m128i seen = _mm_setzero_si128();
  // Kept as vectors, so that dots, candidates and marks become bit masks only in a chunk that
  // proves to hold one of them.
  __m128i parts[4][4];
  for (std::size_t part = 0; part < 4; ++part) {
    const char* p = b + chunk + 16 * part;
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
    // Loaded at their offsets, the middle and last bytes of a match that starts at byte i fall in
    // lane i, so the three compares can be combined lane by lane. These loads can reach past the
    // end of the run by lastOffset bytes.
    const __m128i mid = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + filter.middleOffset));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + filter.lastOffset));
    const __m128i crB = _mm_cmpeq_epi8(before, k.cr);
    __m128i ends = _mm_setzero_si128(), dots = _mm_setzero_si128();
    if constexpr (kLines) ends = _mm_or_si128(_mm_cmpeq_epi8(v, k.cr), _mm_andnot_si128(crB, _mm_cmpeq_epi8(v, k.lf)));
    if constexpr (kDots) dots = _mm_and_si128(_mm_cmpeq_epi8(v, k.dot), _mm_or_si128(crB, _mm_cmpeq_epi8(before, k.lf)));
    const __m128i cand = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(v, k.fMask), k.fValue),
                      _mm_cmpeq_epi8(_mm_or_si128(mid, k.mMask), k.mValue)),
        _mm_cmpeq_epi8(_mm_or_si128(tail, k.lMask), k.lValue));
    // The marks, 16 and 17, are the bytes that read 17 with bit 0 set.
    const __m128i marks = _mm_cmpeq_epi8(_mm_or_si128(v, k.one), k.marks);
    seen = _mm_or_si128(seen, _mm_or_si128(_mm_or_si128(dots, cand), marks));
    parts[part][0] = ends;
    parts[part][1] = dots;
    parts[part][2] = cand;
    parts[part][3] = marks;
  }
  // Ends are taken before the early return: a counting run needs them from chunks without any
  // event too.
  for (std::size_t part = 0; part < 4; ++part) m.ends |= Bits32(_mm_movemask_epi8(parts[part][0]), 16 * part);
  *any = _mm_movemask_epi8(seen) != 0;
  if (!*any) return m;
  for (std::size_t part = 0; part < 4; ++part) {
    m.dots |= Bits32(_mm_movemask_epi8(parts[part][1]), 16 * part);
    m.candidates |= Bits32(_mm_movemask_epi8(parts[part][2]), 16 * part);
    m.marks |= Bits32(_mm_movemask_epi8(parts[part][3]), 16 * part);
  }
  // Walks a copy of the mask, lowest bit first, while m.marks loses the marks whose byte before
  // the table rules out; for bit 0 that byte is b[chunk - 1]. any is then worked out again, as the
  // chunk may have held nothing but such marks.
  for (std::uint64_t bits = m.marks; bits != 0; bits &= bits - 1) {
    const int i = std::countr_zero(bits);
    if (!filter.MayBeBeforeMark(static_cast<unsigned char>(b[chunk + static_cast<std::size_t>(i) - 1])))
      m.marks &= ~(std::uint64_t{1} << i);
  }
  *any = (m.dots | m.candidates | m.marks) != 0;
  return m;
}

template <bool kLines, bool kDots>
RunResult Sse2Run(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                  const RunLimits& limits, ChunkEvents* out) {
  const auto set = [](unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); };
  // The values follow the order of the members of Sse2Lanes. All have one type, so the compiler
  // would not notice two of them swapped.
  const Sse2Lanes k{set('\r'),           set('\n'),            set('.'),
                    set(1),              set(kLinkStart),      set(filter.first.mask),
                    set(filter.first.value), set(filter.middle.mask), set(filter.middle.value),
                    set(filter.last.mask),   set(filter.last.value)};
  RunResult r;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    bool any = false;
    const SearchMasks m = Sse2Masks<kLines, kDots>(b, chunk, filter, k, &any);
    // A counting run passes every chunk on, because Note must see its line ends even when nothing
    // else is there.
    if (!any && !kLines) continue;
    if (Note(chunk, m, limits, out, &r)) break;
  }
  return r;
}

// AVX2: 32 bytes at a time, the bytes before the marks looked up in the table by their
// halves with a byte shuffle. A chunk with nothing in it costs one test; the masks are
// made only for a chunk with something in it, so that the loop keeps its registers.
struct Avx2Lanes {
  __m256i cr, lf, dot, one, marks, fMask, fValue, mMask, mValue, lMask, lValue, nibble, lowTable, highTable;
};

__attribute__((target("avx2"))) __m256i Avx2Set(unsigned char c) { return _mm256_set1_epi8(static_cast<char>(c)); }

// The byte shuffle looks up within each 16-byte half separately, so both halves need their own
// copy of the table.
__attribute__((target("avx2"))) __m256i Avx2Table(const unsigned char* t) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
}

// Filled by position, like the SSE2 constants: keep the order of the members of Avx2Lanes.
__attribute__((target("avx2"))) Avx2Lanes Avx2LanesOf(const CandidateFilter& filter) {
  return {Avx2Set('\r'),
          Avx2Set('\n'),
          Avx2Set('.'),
          Avx2Set(1),
          Avx2Set(kLinkStart),
          Avx2Set(filter.first.mask),
          Avx2Set(filter.first.value),
          Avx2Set(filter.middle.mask),
          Avx2Set(filter.middle.value),
          Avx2Set(filter.last.mask),
          Avx2Set(filter.last.value),
          Avx2Set(0x0F),
          Avx2Table(filter.low),
          Avx2Table(filter.high)};
}

// The events of 32 bytes at p: dots (when asked for), candidates, marks (not 0 where one
// is), each as a vector.
struct Avx2Events {
  __m256i dots, candidates, marks;
};

template <bool kDots>
__attribute__((target("avx2"), always_inline)) inline Avx2Events Avx2EventsAt(const char* p, const CandidateFilter& filter,
                                                                              const Avx2Lanes& k) {
  const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
  const __m256i mid = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + filter.middleOffset));
  const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + filter.lastOffset));
  Avx2Events e;
  e.dots = _mm256_setzero_si256();
  if constexpr (kDots)
    e.dots = _mm256_and_si256(_mm256_cmpeq_epi8(v, k.dot),
                              _mm256_or_si256(_mm256_cmpeq_epi8(before, k.cr), _mm256_cmpeq_epi8(before, k.lf)));
  e.candidates = _mm256_and_si256(
      _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(v, k.fMask), k.fValue),
                       _mm256_cmpeq_epi8(_mm256_or_si256(mid, k.mMask), k.mValue)),
      _mm256_cmpeq_epi8(_mm256_or_si256(tail, k.lMask), k.lValue));
  // The marks, 16 and 17, are the bytes that read 17 with bit 0 set; of them, those
  // whose byte before has bits in the table.
  const __m256i inHead =
      _mm256_and_si256(_mm256_shuffle_epi8(k.lowTable, _mm256_and_si256(before, k.nibble)),
                       _mm256_shuffle_epi8(k.highTable, _mm256_and_si256(_mm256_srli_epi16(before, 4), k.nibble)));
  // The AND with nibble keeps the shuffle's index below 16, where a set top bit would give 0, and
  // drops the bits that the 16-bit shift pulled in from the neighbouring byte. inHead holds table
  // bits and not all ones, so a mark's lane may read just 0x01.
  e.marks = _mm256_and_si256(inHead, _mm256_cmpeq_epi8(_mm256_or_si256(v, k.one), k.marks));
  return e;
}

// Made apart from the events, since a counting run needs the ends of every chunk. A CR LF split
// between the two halves, or between two chunks, still counts once: the byte before the LF is
// loaded from memory.
__attribute__((target("avx2"))) std::uint64_t Avx2Ends(const char* p, const Avx2Lanes& k) {
  std::uint64_t ends = 0;
  for (std::size_t half = 0; half < 64; half += 32) {
    const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + half));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + half - 1));
    const __m256i e = _mm256_or_si256(_mm256_cmpeq_epi8(v, k.cr),
                                      _mm256_andnot_si256(_mm256_cmpeq_epi8(before, k.cr), _mm256_cmpeq_epi8(v, k.lf)));
    ends |= Bits32(_mm256_movemask_epi8(e), half);
  }
  return ends;
}

// The masks of a chunk that has something in it.
template <bool kDots>
__attribute__((target("avx2"), always_inline)) inline SearchMasks Avx2Masks(const char* p, const CandidateFilter& filter,
                                                                const Avx2Lanes& k) {
  SearchMasks m;
  const __m256i zero = _mm256_setzero_si256();
  for (std::size_t half = 0; half < 64; half += 32) {
    const Avx2Events e = Avx2EventsAt<kDots>(p + half, filter, k);
    m.dots |= Bits32(_mm256_movemask_epi8(e.dots), half);
    m.candidates |= Bits32(_mm256_movemask_epi8(e.candidates), half);
    // movemask reads only the top bit of a lane, and a mark may show as 0x01, so the lanes equal
    // to 0 are collected and inverted. Inverting also sets the 32 bits of the other half, which
    // the AND clears: a first half without marks gives 0xFFFFFFFF, inverted 0xFFFFFFFF00000000,
    // and after the AND 0.
    m.marks |= ~Bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(e.marks, zero)), half) & (std::uint64_t{0xFFFFFFFF} << half);
  }
  return m;
}

template <bool kLines, bool kDots>
__attribute__((target("avx2,popcnt"))) RunResult Avx2Run(const char* b, std::size_t from, std::size_t to,
                                                         const CandidateFilter& filter, const RunLimits& limits,
                                                         ChunkEvents* out) {
  const Avx2Lanes k = Avx2LanesOf(filter);
  RunResult r;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    const char* p = b + chunk;
    const Avx2Events low = Avx2EventsAt<kDots>(p, filter, k), high = Avx2EventsAt<kDots>(p + 32, filter, k);
    const __m256i seen = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(low.dots, low.candidates), low.marks),
                                         _mm256_or_si256(_mm256_or_si256(high.dots, high.candidates), high.marks));
    // Final here, unlike the first test in Sse2Masks: the marks have already been through the
    // table.
    const bool any = !_mm256_testz_si256(seen, seen);
    if (!kLines && !any) continue;
    // The events are computed a second time here, at a cost paid only by chunks that hold one.
    SearchMasks m = any ? Avx2Masks<kDots>(p, filter, k) : SearchMasks{};
    if constexpr (kLines) m.ends = Avx2Ends(p, k);
    if (Note(chunk, m, limits, out, &r)) break;
  }
  return r;
}

}  // namespace

// Choosing once per run fixes kLines and kDots at compile time, so the loop holds no compares that
// the run does not need.
RunResult SearchRunSse2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                        const RunLimits& limits, ChunkEvents* out) {
  return limits.dots ? Sse2Run<false, true>(b, from, to, filter, limits, out)
                     : Sse2Run<true, false>(b, from, to, filter, limits, out);
}

RunResult SearchRunAvx2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                        const RunLimits& limits, ChunkEvents* out) {
  return limits.dots ? Avx2Run<false, true>(b, from, to, filter, limits, out)
                     : Avx2Run<true, false>(b, from, to, filter, limits, out);
}

RunResult SearchRun(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                    const RunLimits& limits, ChunkEvents* out) {
  return HasAvx2() ? SearchRunAvx2(b, from, to, filter, limits, out) : SearchRunSse2(b, from, to, filter, limits, out);
}

#else

RunResult SearchRun(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                    const RunLimits& limits, ChunkEvents* out) {
  RunResult r;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    SearchMasks m = PortableSearchMasks(b, chunk, filter);
    // Leaves the masks as the vector forms do. Ends left in would be counted in a dots run, and
    // dots left in would reach out in a counting run.
    if (limits.dots) m.ends = 0; else m.dots = 0;
    if (Note(chunk, m, limits, out, &r)) break;
  }
  return r;
}

#endif

}  // namespace qx::helpfile
