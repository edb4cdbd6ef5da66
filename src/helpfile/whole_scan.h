#pragma once
// Every line of a help file, for the check: where the viewer reads a topic only when it
// is shown, the check needs every link of every line and every line's width. The file
// is mapped and its text, from its first line on, cut into pieces scanned side by side
// (ScanPiece), then joined in file order: line numbers become the file's, lines before a
// piece's first header go to the topic before it (or to the preamble), and a header that
// ends a piece gets its name from the next.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/file_map.h"
#include "helpfile/large_array.h"
#include "helpfile/piece_scan.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

struct ScannedTopic {
  std::int64_t line;  // of its header
  std::string name;
  bool named;             // false for a header that is the file's last line
  std::size_t firstLink;  // its links are the file's links from this one to the next topic's first
};

// The links of one piece that lie where the viewer shows them (neither in the preamble
// nor in a name line), in file order.
struct LinkRun {
  std::span<const ScannedLink> links;
  std::size_t first;         // the file's links before them
  std::uint64_t start;       // text offset of the piece's first line
  std::int64_t linesBefore;  // the lines of the file before that one
};

class WholeScan {
 public:
  // The regular file open on fd, of that encoding, read in pieces of pieceSize bytes by
  // up to threads threads (0: one per processor); lines of more than textWidth columns are
  // noted as wide. Raises std::runtime_error when it cannot be read.
  WholeScan(int fd, lang::Encoding encoding, std::int64_t textWidth, std::int64_t pieceSize, unsigned threads);

  // The file's bytes from its first line on, which links and runs point into.
  std::string_view Text() const { return text_; }
  unsigned Threads() const { return threads_; }
  std::int64_t Lines() const { return lines_; }
  std::size_t LinkCount() const { return links_; }
  std::vector<ScannedTopic>& Topics() { return topics_; }
  std::span<const LinkRun> Runs() const { return runs_; }
  // Of the lines after the first header, in line order.
  std::span<const LineNote> Notes() const { return notes_; }
  // The first line before the first header that holds more than blanks; 0: none.
  std::int64_t PreambleText() const { return preambleText_; }

  // Lets go of the file's pages in parallel, one large range per thread, once no more of
  // its bytes are read: unmapped at the end, they would keep one thread at it for
  // milliseconds.
  void LetGo() const;

 private:
  // Each thread's links on cache lines of their own: they grow link by link.
  struct alignas(64) Store {
    LargeArray<ScannedLink> links;
  };

  std::uint64_t size_;
  FileMap map_;
  std::string_view text_;
  unsigned threads_;
  std::vector<Store> stores_;
  std::vector<ScannedTopic> topics_;
  std::vector<LinkRun> runs_;
  std::vector<LineNote> notes_;
  std::int64_t lines_ = 0;
  std::size_t links_ = 0;
  std::int64_t preambleText_ = 0;
};

}  // namespace qx::helpfile
