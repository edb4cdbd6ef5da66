#pragma once
// Most of a help file is lines that cannot be headers: no line in them starts with ".".
// Such 64-byte chunks only need their line ends counted, which whole vector registers do
// without bit masks: each lane compares its byte and the byte before it (read from
// memory, one byte back, rather than shifted in), and the ends are summed with psadbw.
// The widest form the processor has is chosen once.
#include <cstddef>
#include <cstdint>

#include "helpfile/chunk_masks.h"

namespace qx::helpfile {

// From the 64-byte-aligned offset from up to to (a multiple of 64 as well): the chunks
// in which no line starts with a full stop, as far as they go. Adds their line ends (CR,
// and LF unless it completes CR LF) to *lines and returns the offset of the first chunk
// that needs a closer look, or to. b must be 64-byte aligned, and b[from - 1] readable
// and part of the text (from > 0). Where no vector form exists, returns from.
std::size_t PlainRun(const char* b, std::size_t from, std::size_t to, std::int64_t* lines);

#if defined(__SSE2__)
// The forms themselves, for tests; the AVX2 one only where HasAvx2().
std::size_t PlainRunSse2(const char* b, std::size_t from, std::size_t to, std::int64_t* lines);
std::size_t PlainRunAvx2(const char* b, std::size_t from, std::size_t to, std::int64_t* lines);
#endif

}  // namespace qx::helpfile
