#pragma once
// Where the line ends and the full stops lie in 64 bytes of a read block, one bit per
// byte (bit i for byte i). The registration scan tests these masks instead of the bytes:
// lines that start with anything but "." cannot be headers, so whole blocks of them are
// counted with a few instructions per 64 bytes. SSE2 is part of every x86-64 processor;
// elsewhere the portable form is used.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qx::help {

struct ChunkMasks {
  std::uint64_t cr = 0, lf = 0, dot = 0;
  friend bool operator==(const ChunkMasks&, const ChunkMasks&) = default;
};

inline ChunkMasks PortableChunkMasks(const char* chunk) {
  ChunkMasks m;
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (chunk[i] == '\r') m.cr |= bit;
    if (chunk[i] == '\n') m.lf |= bit;
    if (chunk[i] == '.') m.dot |= bit;
  }
  return m;
}

#if defined(__SSE2__)
// chunk must be 16-byte aligned.
inline ChunkMasks Sse2ChunkMasks(const char* chunk) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), dot = _mm_set1_epi8('.');
  ChunkMasks m;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk) + part);
    const int shift = 16 * part;
    m.cr |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << shift;
    m.lf |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << shift;
    m.dot |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dot)))) << shift;
  }
  return m;
}

// A chunk with no line start in it that is a full stop: adds its line ends to the two
// 64-bit lanes of *ends and returns true; otherwise adds nothing and returns false. The
// byte before the chunk, chunk[-1], must be readable and belong to the text scanned.
// chunk must be 16-byte aligned. Works on whole vectors: no masks, no bit counting.
inline bool Sse2CountPlainChunk(const char* chunk, __m128i* ends) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), dot = _mm_set1_epi8('.');
  __m128i count = _mm_setzero_si128(), dotted = _mm_setzero_si128();
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk) + part);
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part - 1));
    const __m128i crBefore = _mm_cmpeq_epi8(before, cr);
    const __m128i lfBefore = _mm_cmpeq_epi8(before, lf);
    // CR ends a line; LF ends one unless it completes CR LF. A true lane is -1.
    const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_andnot_si128(crBefore, _mm_cmpeq_epi8(v, lf)));
    count = _mm_sub_epi8(count, end);
    dotted = _mm_or_si128(dotted, _mm_and_si128(_mm_cmpeq_epi8(v, dot), _mm_or_si128(crBefore, lfBefore)));
  }
  if (_mm_movemask_epi8(dotted) != 0) return false;
  *ends = _mm_add_epi64(*ends, _mm_sad_epu8(count, _mm_setzero_si128()));
  return true;
}
#endif

// chunk must be 64-byte aligned.
inline ChunkMasks MasksOf(const char* chunk) {
#if defined(__SSE2__)
  return Sse2ChunkMasks(chunk);
#else
  return PortableChunkMasks(chunk);
#endif
}

}  // namespace qx::help
