#pragma once
// One piece of a help file's text looked at line by line, for the check: where its
// headers are and what they are named, every link of every line, and what single lines
// hold that a reader may not expect. Pieces are scanned side by side and joined by
// WholeScan, so a piece knows nothing of the lines before it: what depends on them is
// left for the join (lines before the piece's first header, a name line at its very
// start).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/large_array.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

// What a single line holds that the viewer shows unlike plain text.
struct LineNote {
  enum class Kind : std::uint8_t {
    OpenLink,  // a link mark without its end mark; value: its column, from 1
    Wide,      // wider than the text area; value: the line's columns
    Control,   // a control byte shown as a glyph; value: the line's first one
  };
  std::int64_t line;
  Kind kind;
  std::int64_t value;
};

struct ScannedHeader {
  std::int64_t line;  // of the header, from 1 within the piece
  std::string name;
  bool named = false;         // false when the name line lies in the next piece, or nowhere
  std::size_t linksBefore = 0;  // the piece's links that come before it
};

// A link's name stays where it is in the text, so that scanning a link costs no copy.
// Its line is not kept, which would take half as much memory again for millions of
// links: the few that need it, those that lead nowhere, have it counted again.
struct ScannedLink {
  std::uint64_t nameStart;  // offset in the text
  std::uint32_t nameLength;
  std::uint32_t hash;  // NameHash of the name
};

struct ScannedPiece {
  std::uint64_t start = 0;     // text offset of its first line
  std::int64_t lines = 0;      // lines that start in the piece
  std::int64_t leading = 0;    // of them, those before its first header
  std::int64_t firstText = 0;  // the first of those that holds more than blanks; 0: none
  std::vector<ScannedHeader> headers;
  // Its links, in file order, are [firstLink, firstLink + linkCount) of the links array
  // the scan was given (one per thread, shared by the pieces that thread scans).
  const LargeArray<ScannedLink>* links = nullptr;
  std::size_t firstLink = 0, linkCount = 0;
  std::vector<LineNote> notes;  // by line within the piece
  std::string firstLine;        // the name of the header before the piece, if any
  bool endsWithHeader = false;  // its last line is a header, whose name line follows it
  bool firstIsName = false;     // as scanned

  std::span<const ScannedLink> Links() const {
    if (linkCount == 0) return {};
    return std::span<const ScannedLink>(&(*links)[firstLink], linkCount);
  }
};

// How lines are read and which are noted as wide.
struct PieceReading {
  lang::Encoding encoding = lang::Encoding::CodePage437;
  std::int64_t textWidth = 0;  // lines of more columns are noted
};

// The line ends in [from, to) of the text, from a line start or a point inside a line
// (a CR LF is one).
std::int64_t LineEndsIn(std::string_view text, std::uint64_t from, std::uint64_t to);

// The lines that start in [from, to) of the text, the file's bytes from its first line on
// (lines may run on past to), their links added to links. firstIsName: the first of them
// is the name line of a header in the piece before.
ScannedPiece ScanPiece(std::string_view text, std::uint64_t from, std::uint64_t to, bool firstIsName,
                       const PieceReading& reading, LargeArray<ScannedLink>& links);

}  // namespace qx::helpfile
