#pragma once
// The vector part of searching: 64 bytes at a time, where lines end and start, where a
// full stop starts a line (a header may begin there), where a link mark lies, and where a
// match of the query may start. Candidates are the places whose byte is a form of the
// query's first byte and whose byte a query length further on is a form of its last, so
// every match without a link mark inside is among them; matches that run across a mark
// are found from the mark. Runs of chunks without anything of interest are passed whole,
// their line ends counted. The widest form the processor has is chosen once.
#include <cstddef>
#include <cstdint>

#include "helpfile/text_query.h"

namespace qx::helpfile {

// One bit per byte of a 64-byte chunk, bit i for byte i.
struct SearchMasks {
  std::uint64_t ends = 0;        // CR, and LF unless it completes CR LF
  std::uint64_t starts = 0;      // the first byte of a line
  std::uint64_t dots = 0;        // a full stop that starts a line
  std::uint64_t candidates = 0;  // a match without a mark inside may start here
  std::uint64_t marks = 0;       // link marks
  friend bool operator==(const SearchMasks&, const SearchMasks&) = default;
};

// The bytes the vector compare looks for: each a byte and its other case (the same byte
// twice when it has none), and how far the last byte of the query lies from its first.
struct CandidateFilter {
  explicit CandidateFilter(const TextQuery& query);
  unsigned char first[2] = {0, 0}, last[2] = {0, 0};
  std::size_t lastOffset = 0;
};

// What a run should stop at besides candidates and marks.
struct RunLimits {
  bool dots = false;              // stop at a chunk with a full stop that starts a line
  std::int64_t lineEnds = -1;     // stop at the chunk that ends this many more lines; -1: no limit
};

// From chunk offset from up to to (multiples of 64): the first chunk that holds a
// candidate, a mark, a dot (when asked for) or the line end that reaches limits.lineEnds,
// and its masks; to when there is none. The line ends of the chunks passed are added to
// *lines. b must be 64-byte aligned; b[from - 1] is read as the byte before the first, and
// filter.lastOffset + 64 bytes past to must be readable.
std::size_t SearchRun(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                      const RunLimits& limits, std::int64_t* lines, SearchMasks* masks);

// The masks of one chunk, byte by byte: the reference for the vector forms.
SearchMasks PortableSearchMasks(const char* b, std::size_t chunk, const CandidateFilter& filter);

#if defined(__SSE2__)
// The forms themselves, for tests; the AVX2 one only where HasAvx2().
std::size_t SearchRunSse2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                          const RunLimits& limits, std::int64_t* lines, SearchMasks* masks);
std::size_t SearchRunAvx2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                          const RunLimits& limits, std::int64_t* lines, SearchMasks* masks);
#endif

}  // namespace qx::helpfile
