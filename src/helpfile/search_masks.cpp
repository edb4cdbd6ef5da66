#include "helpfile/search_masks.h"

#include <bit>

#include "helpfile/plain_run.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace qx::helpfile {
namespace {

// The other form of a query byte: the byte that folds to it besides itself, or itself.
unsigned char OtherForm(const TextQuery& query, unsigned char folded) {
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte != folded && query.Fold(byte) == folded) return byte;
  }
  return folded;
}

// Whether a chunk stops the run; when it does not, its line ends are counted.
bool Stops(const SearchMasks& m, const RunLimits& limits, std::int64_t* passed) {
  if (m.candidates | m.marks | (limits.dots ? m.dots : 0)) return true;
  const int ends = std::popcount(m.ends);
  if (limits.lineEnds >= 0 && *passed + ends >= limits.lineEnds) return true;
  *passed += ends;
  return false;
}

}  // namespace

CandidateFilter::CandidateFilter(const TextQuery& query) {
  const std::string& needle = query.Needle();
  if (needle.empty()) return;
  const auto f = static_cast<unsigned char>(needle.front());
  const auto l = static_cast<unsigned char>(needle.back());
  first[0] = f;
  first[1] = OtherForm(query, f);
  last[0] = l;
  last[1] = OtherForm(query, l);
  lastOffset = needle.size() - 1;
}

SearchMasks PortableSearchMasks(const char* b, std::size_t chunk, const CandidateFilter& filter) {
  SearchMasks m;
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    const auto c = static_cast<unsigned char>(b[chunk + i]);
    const auto before = static_cast<unsigned char>(b[chunk + i - 1]);
    const auto tail = static_cast<unsigned char>(b[chunk + i + filter.lastOffset]);
    if (c == '\r' || (c == '\n' && before != '\r')) m.ends |= bit;
    if (before == '\n' || (before == '\r' && c != '\n')) m.starts |= bit;
    if ((m.starts & bit) && c == '.') m.dots |= bit;
    if ((c == filter.first[0] || c == filter.first[1]) && (tail == filter.last[0] || tail == filter.last[1]))
      m.candidates |= bit;
    if (IsLinkMark(c)) m.marks |= bit;
  }
  return m;
}

#if defined(__SSE2__)

namespace {

// A movemask's bits, put at their place in the chunk's mask.
std::uint64_t Bits32(int movemask, std::size_t part) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(movemask)) << part;
}

}  // namespace

std::size_t SearchRunSse2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                          const RunLimits& limits, std::int64_t* lines, SearchMasks* masks) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), dot = _mm_set1_epi8('.');
  const __m128i start = _mm_set1_epi8(kLinkStart), end = _mm_set1_epi8(kLinkEnd);
  const __m128i f0 = _mm_set1_epi8(static_cast<char>(filter.first[0]));
  const __m128i f1 = _mm_set1_epi8(static_cast<char>(filter.first[1]));
  const __m128i l0 = _mm_set1_epi8(static_cast<char>(filter.last[0]));
  const __m128i l1 = _mm_set1_epi8(static_cast<char>(filter.last[1]));
  std::int64_t passed = 0;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    SearchMasks m;
    for (std::size_t part = 0; part < 64; part += 16) {
      const char* p = b + chunk + part;
      const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
      const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + filter.lastOffset));
      const __m128i crV = _mm_cmpeq_epi8(v, cr), lfV = _mm_cmpeq_epi8(v, lf);
      const __m128i crB = _mm_cmpeq_epi8(before, cr), lfB = _mm_cmpeq_epi8(before, lf);
      const __m128i ends = _mm_or_si128(crV, _mm_andnot_si128(crB, lfV));
      const __m128i starts = _mm_or_si128(lfB, _mm_andnot_si128(lfV, crB));
      const __m128i dots = _mm_and_si128(starts, _mm_cmpeq_epi8(v, dot));
      const __m128i cand = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(v, f0), _mm_cmpeq_epi8(v, f1)),
                                         _mm_or_si128(_mm_cmpeq_epi8(tail, l0), _mm_cmpeq_epi8(tail, l1)));
      const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(v, start), _mm_cmpeq_epi8(v, end));
      m.ends |= Bits32(_mm_movemask_epi8(ends), part);
      m.starts |= Bits32(_mm_movemask_epi8(starts), part);
      m.dots |= Bits32(_mm_movemask_epi8(dots), part);
      m.candidates |= Bits32(_mm_movemask_epi8(cand), part);
      m.marks |= Bits32(_mm_movemask_epi8(marks), part);
    }
    if (Stops(m, limits, &passed)) {
      *lines += passed;
      *masks = m;
      return chunk;
    }
  }
  *lines += passed;
  return to;
}

__attribute__((target("avx2"))) std::size_t SearchRunAvx2(const char* b, std::size_t from, std::size_t to,
                                                           const CandidateFilter& filter, const RunLimits& limits,
                                                           std::int64_t* lines, SearchMasks* masks) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), dot = _mm256_set1_epi8('.');
  const __m256i start = _mm256_set1_epi8(kLinkStart), end = _mm256_set1_epi8(kLinkEnd);
  const __m256i f0 = _mm256_set1_epi8(static_cast<char>(filter.first[0]));
  const __m256i f1 = _mm256_set1_epi8(static_cast<char>(filter.first[1]));
  const __m256i l0 = _mm256_set1_epi8(static_cast<char>(filter.last[0]));
  const __m256i l1 = _mm256_set1_epi8(static_cast<char>(filter.last[1]));
  std::int64_t passed = 0;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    SearchMasks m;
    for (std::size_t part = 0; part < 64; part += 32) {
      const char* p = b + chunk + part;
      const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
      const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + filter.lastOffset));
      const __m256i crV = _mm256_cmpeq_epi8(v, cr), lfV = _mm256_cmpeq_epi8(v, lf);
      const __m256i crB = _mm256_cmpeq_epi8(before, cr), lfB = _mm256_cmpeq_epi8(before, lf);
      const __m256i ends = _mm256_or_si256(crV, _mm256_andnot_si256(crB, lfV));
      const __m256i starts = _mm256_or_si256(lfB, _mm256_andnot_si256(lfV, crB));
      const __m256i dots = _mm256_and_si256(starts, _mm256_cmpeq_epi8(v, dot));
      const __m256i cand =
          _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, f0), _mm256_cmpeq_epi8(v, f1)),
                           _mm256_or_si256(_mm256_cmpeq_epi8(tail, l0), _mm256_cmpeq_epi8(tail, l1)));
      const __m256i marks = _mm256_or_si256(_mm256_cmpeq_epi8(v, start), _mm256_cmpeq_epi8(v, end));
      m.ends |= Bits32(_mm256_movemask_epi8(ends), part);
      m.starts |= Bits32(_mm256_movemask_epi8(starts), part);
      m.dots |= Bits32(_mm256_movemask_epi8(dots), part);
      m.candidates |= Bits32(_mm256_movemask_epi8(cand), part);
      m.marks |= Bits32(_mm256_movemask_epi8(marks), part);
    }
    if (Stops(m, limits, &passed)) {
      *lines += passed;
      *masks = m;
      return chunk;
    }
  }
  *lines += passed;
  return to;
}

std::size_t SearchRun(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                      const RunLimits& limits, std::int64_t* lines, SearchMasks* masks) {
  return HasAvx2() ? SearchRunAvx2(b, from, to, filter, limits, lines, masks)
                   : SearchRunSse2(b, from, to, filter, limits, lines, masks);
}

#else

std::size_t SearchRun(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                      const RunLimits& limits, std::int64_t* lines, SearchMasks* masks) {
  std::int64_t passed = 0;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    const SearchMasks m = PortableSearchMasks(b, chunk, filter);
    if (Stops(m, limits, &passed)) {
      *lines += passed;
      *masks = m;
      return chunk;
    }
  }
  *lines += passed;
  return to;
}

#endif

}  // namespace qx::helpfile
