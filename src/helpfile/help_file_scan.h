#pragma once
// The registration scan: one pass over the help file that fills the topic table, run a
// topic at a time so that the table is read only as far as it is asked for. Lines are
// tested for the header where they lie in the read block; only name lines are copied.
// A long stretch of a large file, or all that is left of it, is read in pieces side by
// side, each by a scan of its own, and the pieces' topics are joined in file order: read
// on one thread, the bench rows "10. First Index open" and "10. Following a link to the
// last topic" miss their goals.
#include <cstdint>
#include <string>
#include <string_view>

#include "helpfile/format.h"
#include "helpfile/line_reader.h"
#include "helpfile/own_descriptor.h"

namespace qx::helpfile {

class TopicTable;

class HelpFileScan {
 public:
  // Reads its own duplicate of fd from the first byte, with pread: neither the
  // descriptor's offset nor its closing matters afterwards. Raises qx::lang::Error when
  // the descriptor cannot be duplicated.
  // Reads from byte offset on (past a byte order mark).
  HelpFileScan(int fd, std::int64_t offset);

  // Adds the next topic to table, after storing the line count of the one before it
  // (entry 0: the preamble's lines). At the end of the file stores the last count and
  // returns false. A header that is the last line of the file starts a topic with an
  // empty name and no text lines. Read failures raise qx::lang::Error, memory failures
  // std::bad_alloc.
  bool Next(TopicTable& table);

  // Adds the topics whose headers lie before byte offset until (at least those), as
  // Next would, up to until cut into at most `pieces` pieces of at least leastPiece
  // bytes, read on threads of their own (read here in one piece where there is not that
  // much, or the file is not a regular one). False once the end of the file is reached,
  // as Next returns; Next goes on from there otherwise. Failures as for Next, raised
  // once every piece has stopped.
  bool ReadOn(TopicTable& table, std::int64_t until, unsigned pieces, std::int64_t leastPiece = kPieceBytes);

  // 0-based byte offset of the first byte not yet read as a line.
  std::int64_t Offset() const { return in_.Offset(); }

  // Smaller pieces cost more in starting threads than they save.
  static constexpr std::int64_t kPieceBytes = std::int64_t{2} << 20;

 private:
  struct Pieces;
  // Fills piece k with the topics whose headers lie in [from, to).
  static void ReadPiece(int fd, std::int64_t from, std::int64_t to, Pieces& pieces, std::size_t k);

  OwnDescriptor file_;
  LineReader in_;
  std::int64_t topics_ = 0;
  std::int64_t lines_ = 0;  // since the last header
  std::int64_t header_ = 0;  // offset of the last header
  bool done_ = false;        // read to the end in pieces
  std::string name_;        // the name line being read, its room kept from topic to topic
};

}  // namespace qx::helpfile
