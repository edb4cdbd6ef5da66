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
  bool named = false;  // false when the name line lies in the next piece, or nowhere
};

struct ScannedLink {
  std::uint64_t nameStart;   // in the store's names
  std::uint32_t nameLength;
  std::uint32_t line;        // from 1 within the piece
  std::int32_t topic;        // index into headers, -1 before the piece's first header
  std::int32_t target = -1;  // filled in by the join: the topic the name finds
};

// Where the pieces one thread scans keep their links and the links' names.
struct LinkStore {
  LargeArray<ScannedLink> links;
  LargeArray<char> names;
  std::string_view Name(const ScannedLink& l) const { return {names.data() + l.nameStart, l.nameLength}; }
};

struct ScannedPiece {
  std::int64_t lines = 0;       // lines that start in the piece
  std::int64_t leading = 0;     // of them, those before its first header
  std::int64_t firstText = 0;   // the first of those that holds more than blanks; 0: none
  std::vector<ScannedHeader> headers;
  LinkStore* store = nullptr;   // its links are [firstLink, firstLink + linkCount) there
  std::size_t firstLink = 0, linkCount = 0;
  std::vector<Diagnostic> diagnostics;  // of single lines, by line within the piece
  std::string firstLine;        // the name of the header before the piece, if any
  bool endsWithHeader = false;  // its last line is a header, whose name line follows it
  bool firstIsName = false;     // as scanned

  std::span<ScannedLink> Links() const {
    return linkCount > 0 ? std::span<ScannedLink>(&store->links[firstLink], linkCount) : std::span<ScannedLink>();
  }
};

// The lines that start in [from, to) of the file open on fd (which may run on past to),
// their links added to store. firstIsName: the first of them is the name line of a
// header in the piece before. Raises std::runtime_error when the file cannot be read.
ScannedPiece ScanPiece(int fd, std::int64_t from, std::int64_t to, bool firstIsName, LinkStore& store);

}  // namespace qx::qxhlp
