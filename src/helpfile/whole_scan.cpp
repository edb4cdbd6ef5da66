#include "helpfile/whole_scan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "helpfile/format.h"
#include "platform/lang/in_parallel.h"

namespace qx::helpfile {
namespace {

std::uint64_t RegularFileSize(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) throw std::runtime_error(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw std::runtime_error("not a regular file");
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

WholeScan::WholeScan(int fd, lang::Encoding encoding, std::int64_t textWidth, std::int64_t pieceSize,
                     unsigned threads)
    : size_(RegularFileSize(fd)),
      map_(fd, size_),
      text_(map_.bytes().substr(std::min<std::uint64_t>(size_, static_cast<std::uint64_t>(FirstLineOffset(encoding))))),
      threads_(threads == 0 ? lang::Processors() : threads),
      stores_(threads_) {
  const PieceReading reading{encoding, textWidth};
  const std::uint64_t size = text_.size();
  const auto piece = static_cast<std::uint64_t>(std::max<std::int64_t>(1, pieceSize));
  std::vector<ScannedPiece> pieces(static_cast<std::size_t>(std::max<std::uint64_t>(1, (size + piece - 1) / piece)));
  const auto pieceFrom = [&](std::size_t i) { return static_cast<std::uint64_t>(i) * piece; };
  const auto pieceTo = [&](std::size_t i) { return std::min(size, pieceFrom(i + 1)); };
  lang::ForEachInParallel(pieces.size(), threads_, [&](std::size_t i, unsigned thread) {
    pieces[i] = ScanPiece(text_, pieceFrom(i), pieceTo(i), false, reading, stores_[thread].links);
  });

  std::size_t headers = 0;
  for (const ScannedPiece& p : pieces) headers += p.headers.size();
  topics_.reserve(headers);
  runs_.reserve(pieces.size());
  std::vector<std::size_t> skips;  // per run, its piece's links that lie in the preamble
  skips.reserve(pieces.size());
  bool headerBefore = false;  // the last line so far is a header
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A piece that starts with the name line of the header before is scanned again as
    // such: its first line is no text, and no header.
    if (pieces[i].firstIsName != headerBefore)
      pieces[i] = ScanPiece(text_, pieceFrom(i), pieceTo(i), headerBefore, reading, stores_[0].links);
    ScannedPiece& p = pieces[i];
    const bool preamble = topics_.empty();
    // Its first links lie in the preamble, which is never shown.
    const std::size_t skipped = !preamble ? 0 : p.headers.empty() ? p.linkCount : p.headers.front().linksBefore;
    runs_.push_back({{}, links_, p.start, lines_});
    skips.push_back(skipped);
    links_ += p.linkCount - skipped;
    if (p.lines == 0) continue;
    if (headerBefore) {
      topics_.back().name = p.firstLine;
      topics_.back().named = true;
    }
    if (preamble && p.firstText > 0 && preambleText_ == 0) preambleText_ = lines_ + p.firstText;
    for (const LineNote& note : p.notes) {
      if (preamble && note.line <= p.leading) continue;
      notes_.push_back({lines_ + note.line, note.kind, note.value});
    }
    for (ScannedHeader& h : p.headers)
      topics_.push_back({lines_ + h.line, std::move(h.name), h.named, runs_.back().first + (h.linksBefore - skipped)});
    lines_ += p.lines;
    headerBefore = p.endsWithHeader;
  }
  // Only now that no piece is scanned again, adding to a links array that may move as
  // it grows, do their places hold.
  for (std::size_t i = 0; i < runs_.size(); ++i) runs_[i].links = pieces[i].Links().subspan(skips[i]);
}

void WholeScan::LetGo() const {
  const std::uint64_t share = size_ / threads_;
  lang::ForEachInParallel(threads_, threads_, [&](std::size_t c, unsigned) {
    map_.Release(share * c, c + 1 == threads_ ? size_ : share * (c + 1));
  });
}

}  // namespace qx::helpfile
