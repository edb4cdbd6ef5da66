#pragma once
// Where the line ends, full stops, tabs and bytes beyond ASCII lie in 64 bytes of a read
// block, one bit per byte (bit i for byte i). The registration scan looks at these masks
// where the text needs a close look: at the edges of what it scans, and in chunks where a
// line starts with "." and so may be a header; the runs between are counted by PlainRun.
// The index of a topic's lines measures them from the masks (tabs widen a line, and
// characters of UTF-8 text beyond ASCII take fewer columns than bytes). SSE2 is part of
// every x86-64 processor; elsewhere the portable form is used.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qx::helpfile {

struct ChunkMasks {
  std::uint64_t cr = 0, lf = 0, dot = 0, tab = 0, high = 0;
  friend bool operator==(const ChunkMasks&, const ChunkMasks&) = default;
};

inline ChunkMasks PortableChunkMasks(const char* chunk) {
  ChunkMasks m;
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (chunk[i] == '\r') m.cr |= bit;
    if (chunk[i] == '\n') m.lf |= bit;
    if (chunk[i] == '.') m.dot |= bit;
    if (chunk[i] == '\t') m.tab |= bit;
    if (static_cast<unsigned char>(chunk[i]) >= 0x80) m.high |= bit;
  }
  return m;
}

#if defined(__SSE2__)
// chunk must be 16-byte aligned.
inline ChunkMasks Sse2ChunkMasks(const char* chunk) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), dot = _mm_set1_epi8('.');
  const __m128i tab = _mm_set1_epi8('\t');
  ChunkMasks m;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk) + part);
    const int shift = 16 * part;
    m.cr |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << shift;
    m.lf |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << shift;
    m.dot |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dot)))) << shift;
    m.tab |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)))) << shift;
    m.high |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << shift;
  }
  return m;
}

// Whether the processor has AVX2: the one check by which every scan of 64-byte chunks
// chooses its AVX2 form.
bool HasAvx2();
#endif

// chunk must be 64-byte aligned.
inline ChunkMasks MasksOf(const char* chunk) {
#if defined(__SSE2__)
  return Sse2ChunkMasks(chunk);
#else
  return PortableChunkMasks(chunk);
#endif
}

}  // namespace qx::helpfile
