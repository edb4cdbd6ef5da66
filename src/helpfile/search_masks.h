#pragma once
// The vector part of searching: 64 bytes at a time, where lines end and start, where a
// full stop starts a line (a header may begin there), where a link mark lies, and where a
// match of the query may start. Candidates are the places whose byte is one the query
// allows at a match's first byte, and whose bytes at a middle place and at the last of
// the places the query knows (TextQuery::Forms) are ones it allows there, so every match
// without a link mark inside is among them;
// matches that run across a mark are found from the mark. A run over a block only notes
// the chunks that need a closer look, counting the line ends as it goes, so that the
// closer look costs nothing where there is nothing to see. The widest form the processor
// has is chosen once.
#include <cstddef>
#include <cstdint>

#include "helpfile/text_query.h"

namespace qx::helpfile {

// One bit per byte of a 64-byte chunk, bit i for byte i.
struct SearchMasks {
  std::uint64_t ends = 0;        // CR, and LF unless it completes CR LF
  std::uint64_t dots = 0;        // a full stop that starts a line
  std::uint64_t candidates = 0;  // a match without a mark inside may start here
  // Link marks that a match may run across: the byte before is, or may be, one the query
  // holds before its last byte.
  std::uint64_t marks = 0;
  friend bool operator==(const SearchMasks&, const SearchMasks&) = default;
};

// The bytes the vector compare looks for, at a match's first byte, a middle one and the
// last one whose forms the query knows: in code page 437 a byte and its other case, in
// UTF-8 a byte of each form of a character. A byte b is taken for one of them when
// (b | mask) == value, mask holding the bits in which the forms differ: exactly the two
// for a letter of a..z, a few more for other forms.
struct CandidateFilter {
  explicit CandidateFilter(const TextQuery& query);
  struct Forms {
    unsigned char mask = 0, value = 0;
    bool Take(unsigned char b) const { return (b | mask) == value; }
  };
  Forms first, middle, last;
  std::size_t middleOffset = 0, lastOffset = 0;
  // The bytes that can stand just before a mark inside a match, as a table looked up by
  // each half of a byte: b may be one when low[b & 15] & high[b >> 4] is not 0. Exact for
  // up to 8 different sets of low halves, and more rather than fewer beyond.
  unsigned char low[16] = {}, high[16] = {};
  bool MayBeBeforeMark(unsigned char b) const { return (low[b & 15] & high[b >> 4]) != 0; }
};

// What a run is for: searching the lines of one topic, which it counts until the last
// one, or searching whole help files, where it looks out for headers instead.
struct RunLimits {
  bool dots = false;           // note chunks with a full stop that starts a line; then
                               // no line ends are counted, and ends stay clear
  std::int64_t lineEnds = -1;  // the chunk that ends this many more lines, where the run ends; -1: none
};

// A chunk that needs a closer look.
struct ChunkEvents {
  std::size_t chunk = 0;          // its offset
  std::int64_t linesBefore = 0;   // line ends of the run's chunks before it
  SearchMasks masks;
};

struct RunResult {
  std::size_t noted = 0;   // chunks noted in out
  std::int64_t lines = 0;  // line ends of the chunks looked at, but the one that reached the limit
  bool reachedLimit = false;
};

// From chunk offset from up to to (multiples of 64): notes in out, in order, every chunk
// that holds a candidate, a mark or (when asked for) a dot, and ends after noting the
// chunk that reaches limits.lineEnds. out must have room for every chunk. b must be
// 64-byte aligned; b[from - 1] is read as the byte before the first, and
// filter.lastOffset + 64 bytes past to must be readable.
RunResult SearchRun(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                    const RunLimits& limits, ChunkEvents* out);

// The masks of one chunk, byte by byte: the reference for the vector forms.
SearchMasks PortableSearchMasks(const char* b, std::size_t chunk, const CandidateFilter& filter);

#if defined(__SSE2__)
// The forms themselves, for tests; the AVX2 one only where HasAvx2().
RunResult SearchRunSse2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                        const RunLimits& limits, ChunkEvents* out);
RunResult SearchRunAvx2(const char* b, std::size_t from, std::size_t to, const CandidateFilter& filter,
                        const RunLimits& limits, ChunkEvents* out);
#endif

}  // namespace qx::helpfile
