/*
 * Counts line ends 64 bytes at a time and stops at the first chunk where a full stop directly
 * follows a CR or LF. PlainRun picks the AVX2 or SSE2 form at run time; both keep the same loop
 * and differ only in register width. A chunk's ends are gathered in byte lanes, then added to
 * 64-bit sums, which reach *lines once, after the loop.
 */
#include "helpfile/plain_run.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace qx::helpfile {

#if defined(__SSE2__)

std::size_t PlainRunSse2(const char* b, std::size_t from, std::size_t to, std::int64_t* lines) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), dot = _mm_set1_epi8('.');
  const __m128i zero = _mm_setzero_si128();
  __m128i total = zero;  // two 64-bit sums
  std::size_t chunk = from;
  for (; chunk < to; chunk += 64) {
    __m128i count = zero, dotted = zero;
    for (std::size_t part = 0; part < 64; part += 16) {
      const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(b + chunk + part));
      // At part 0 this reaches into the chunk before, so a CR LF split between offsets 63 and 64
      // counts once: the CR there, the LF masked out here.
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + chunk + part - 1));
      const __m128i crBefore = _mm_cmpeq_epi8(before, cr);
      const __m128i lfBefore = _mm_cmpeq_epi8(before, lf);
      // A true lane is -1: subtracting counts it.
      const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_andnot_si128(crBefore, _mm_cmpeq_epi8(v, lf)));
      // A lane gains at most 1 per part, so 4 per chunk, and its byte cannot overflow.
      count = _mm_sub_epi8(count, end);
      dotted = _mm_or_si128(dotted, _mm_and_si128(_mm_cmpeq_epi8(v, dot), _mm_or_si128(crBefore, lfBefore)));
    }
    // Leaving before the sum keeps this chunk's ends out of *lines, so whoever resumes at the
    // returned offset must count them.
    if (_mm_movemask_epi8(dotted) != 0) break;
    total = _mm_add_epi64(total, _mm_sad_epu8(count, zero));
  }
  *lines += _mm_cvtsi128_si64(total) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total));
  return chunk;
}

// The target attribute lets this one function use AVX2 in a build for plain SSE2.
__attribute__((target("avx2"))) std::size_t PlainRunAvx2(const char* b, std::size_t from, std::size_t to,
                                                          std::int64_t* lines) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), dot = _mm256_set1_epi8('.');
  const __m256i zero = _mm256_setzero_si256();
  __m256i total = zero;  // four 64-bit sums
  std::size_t chunk = from;
  for (; chunk < to; chunk += 64) {
    __m256i count = zero, dotted = zero;
    for (std::size_t part = 0; part < 64; part += 32) {
      const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(b + chunk + part));
      const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + chunk + part - 1));
      const __m256i crBefore = _mm256_cmpeq_epi8(before, cr);
      const __m256i lfBefore = _mm256_cmpeq_epi8(before, lf);
      const __m256i end =
          _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_andnot_si256(crBefore, _mm256_cmpeq_epi8(v, lf)));
      count = _mm256_sub_epi8(count, end);
      dotted = _mm256_or_si256(dotted, _mm256_and_si256(_mm256_cmpeq_epi8(v, dot), _mm256_or_si256(crBefore, lfBefore)));
    }
    // testz gives 1 when no bit is set.
    if (!_mm256_testz_si256(dotted, dotted)) break;
    total = _mm256_add_epi64(total, _mm256_sad_epu8(count, zero));
  }
  const __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
  *lines += _mm_cvtsi128_si64(sum) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum));
  return chunk;
}

std::size_t PlainRun(const char* b, std::size_t from, std::size_t to, std::int64_t* lines) {
  return HasAvx2() ? PlainRunAvx2(b, from, to, lines) : PlainRunSse2(b, from, to, lines);
}

#else

// With *lines untouched, every chunk is left to the caller.
std::size_t PlainRun(const char*, std::size_t from, std::size_t, std::int64_t*) { return from; }

#endif

}  // namespace qx::helpfile
