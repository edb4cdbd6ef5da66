#pragma once
// One piece of a help file, looked at line by line for the check: where its headers are
// and what they are named, its links, and what is wrong with single lines. Pieces are
// scanned side by side and joined by check.cpp, so a piece knows nothing of the lines
// before it: what depends on them is left for the join (lines before the piece's first
// header, a name line at its very start).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qxhlp/large_array.h"

namespace qx::qxhlp {

struct Diagnostic {
  std::int64_t line;
  bool error;
  std::string message;  // in code page 437, as the file's bytes are
  bool wide = false;    // a line wider than the text area: reported once per topic
};

struct ScannedHeader {
  std::int64_t line;  // of the header, from 1 within the piece
  std::string name;
  bool named = false;         // false when the name line lies in the next piece, or nowhere
  std::size_t linksBefore = 0;  // the piece's links that come before it
};

// A link's name stays where it is in the file, so that scanning a link costs no copy.
// Its line is not kept, which would take half as much memory again for millions of
// links: the few that need it, those that lead nowhere, have it counted again.
struct ScannedLink {
  std::uint64_t nameStart;  // file offset
  std::uint32_t nameLength;
  std::uint32_t hash;  // NameHash of the name
};

struct ScannedPiece {
  std::uint64_t start = 0;     // file offset of its first line
  std::int64_t lines = 0;      // lines that start in the piece
  std::int64_t leading = 0;    // of them, those before its first header
  std::int64_t firstText = 0;  // the first of those that holds more than blanks; 0: none
  std::vector<ScannedHeader> headers;
  // Its links, in file order, are [firstLink, firstLink + linkCount) of the links array
  // the scan was given (one per thread, shared by the pieces that thread scans).
  const LargeArray<ScannedLink>* links = nullptr;
  std::size_t firstLink = 0, linkCount = 0;
  std::vector<Diagnostic> diagnostics;  // of single lines, by line within the piece
  std::string firstLine;                // the name of the header before the piece, if any
  bool endsWithHeader = false;          // its last line is a header, whose name line follows it
  bool firstIsName = false;             // as scanned

  std::span<const ScannedLink> Links() const {
    if (linkCount == 0) return {};
    return std::span<const ScannedLink>(&(*links)[firstLink], linkCount);
  }
};

// The line ends in [from, to) of the file, from a line start or a point inside a line
// (a CR LF is one).
std::int64_t LineEndsIn(std::string_view file, std::uint64_t from, std::uint64_t to);

// The lines that start in [from, to) of the file, whose bytes are file (lines may run on
// past to), their links added to links. firstIsName: the first of them is the name line
// of a header in the piece before.
ScannedPiece ScanPiece(std::string_view file, std::uint64_t from, std::uint64_t to, bool firstIsName,
                       LargeArray<ScannedLink>& links);

}  // namespace qx::qxhlp
