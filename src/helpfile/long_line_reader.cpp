/*
 * Answers queries about one long line by decoding it from a checkpoint onward instead of holding
 * it whole. A query by place or column turns its 1-based argument into a 0-based one, lets From
 * choose the checkpoint and gives Walk a visitor that stops at the character sought. Find and
 * FindBack then search raw bytes and have At turn a hit back into a place. The queries share
 * buffer_, so each overwrites what the one before it read, and two must not run on one reader at
 * once.
 */
#include "helpfile/long_line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/lang/error.h"

namespace qx::helpfile {
namespace {

constexpr std::size_t kReadSize = std::size_t{64} << 10;
// A character may be cut by the end of a read when fewer bytes than this are left.
constexpr std::size_t kLongestSequence = 4;

// Up to size bytes from offset on, fewer at the end of the file.
std::size_t ReadAt(int fd, char* into, std::size_t size, std::int64_t offset) {
  std::size_t got = 0;
  // pread may give less than asked before the end of the file, so only a count of 0 ends the loop
  // early. Callers rely on this: a result below size means that the file ends there.
  while (got < size) {
    const ssize_t n = pread(fd, into + got, size - got, offset + static_cast<std::int64_t>(got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      lang::Raise(lang::ErrorCode::DeviceIOError);
    }
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// What a character is shown as: a tab as its spaces, anything else as its bytes.
void AppendShown(std::string& text, const LinePoint& before, const LinePoint& after, std::string_view bytes,
                 std::int64_t skip = 0, std::int64_t most = INT64_MAX) {
  const std::int64_t places = after.places - before.places;
  // skip and most count places, which for anything but a tab are bytes and can index bytes
  // directly. A tab at the start of a line takes 3 places; with skip 1 and most 1 it gives a
  // single space.
  const std::int64_t take = std::min(places - skip, most);
  if (take <= 0) return;
  if (bytes == "\t") {
    text.append(static_cast<std::size_t>(take), ' ');
  } else {
    text.append(bytes.substr(static_cast<std::size_t>(skip), static_cast<std::size_t>(take)));
  }
}

}  // namespace

// The line is kept by reference, so it must outlive the reader.
LongLineReader::LongLineReader(int fd, const LongLine& line, lang::Encoding encoding)
    : fd_(fd), line_(line), encoding_(encoding), buffer_(kReadSize) {}

const LinePoint& LongLineReader::From(std::int64_t LinePoint::*field, std::int64_t value) const {
  // The search starts at the second checkpoint, so there is always one before the result, but the
  // line must have at least one. With checkpoints at places 0, 16384 and 32768, the value 20000
  // gives the one at 16384.
  const auto after = std::upper_bound(line_.checkpoints.begin() + 1, line_.checkpoints.end(), value,
                                      [field](std::int64_t v, const LinePoint& p) { return v < p.*field; });
  return *(after - 1);
}

void LongLineReader::EndedAt(std::int64_t offset) const {
  if (line_.Measured() && offset < line_.end) lang::Raise(lang::ErrorCode::InputPastEndOfFile);
}

template <class Visit>
void LongLineReader::Walk(const LinePoint& from, Visit&& visit) {
  // A copy, because At, ColumnOf and others pass a variable that their visitor changes during the
  // walk.
  LinePoint at = from;
  std::int64_t base = from.byte;  // file offset of buffer_[0]
  std::size_t pos = 0, have = 0;
  bool noMore = false;  // have reaches the end of the file or of the line
  for (;;) {
    if (line_.Measured() && at.byte >= line_.end) return;
    // A character might be cut here, so the bytes left move to the front and the read goes on
    // behind them: with 2 left, 65534 more are asked for at most. Once noMore is set, the rest is
    // decoded as it stands.
    if (have - pos < kLongestSequence && !noMore) {
      std::memmove(buffer_.data(), buffer_.data() + pos, have - pos);
      base += static_cast<std::int64_t>(pos);
      have -= pos;
      pos = 0;
      std::size_t want = buffer_.size() - have;
      const std::int64_t readFrom = base + static_cast<std::int64_t>(have);
      if (line_.Measured()) want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(want), line_.end - readFrom));
      const std::size_t got = ReadAt(fd_, buffer_.data() + have, want, readFrom);
      have += got;
      noMore = got < want || (line_.Measured() && base + static_cast<std::int64_t>(have) >= line_.end);
    }
    if (pos == have) {
      EndedAt(at.byte);
      return;
    }
    const char c = buffer_[pos];
    // A measured line needs no such test, as its reads stop at line_.end.
    if (!line_.Measured() && (c == '\r' || c == '\n')) return;
    const LinePoint before = at;
    const std::size_t start = pos;
    Advance(std::string_view(buffer_.data(), have), pos, at, encoding_);
    // The bytes lie in buffer_, so the visitor must not keep the view: the next refill moves them.
    if (!visit(before, at, std::string_view(buffer_.data() + start, pos - start))) return;
  }
}

LinePoint LongLineReader::At(std::int64_t byte) {
  LinePoint found = From(&LinePoint::byte, byte);
  Walk(found, [&](const LinePoint& before, const LinePoint& after, std::string_view) {
    // Following after as well gives the right point when byte is the end of the line, where no
    // character is left to visit.
    found = before.byte >= byte ? before : after;
    return before.byte < byte;
  });
  return found;
}

std::string LongLineReader::Whole() {
  std::string text;
  text.reserve(static_cast<std::size_t>(line_.places));
  Walk(line_.checkpoints.front(), [&](const LinePoint& before, const LinePoint& after, std::string_view bytes) {
    AppendShown(text, before, after, bytes);
    return true;
  });
  return text;
}

std::string LongLineReader::Part(std::int64_t from, std::int64_t count) {
  std::string text;
  // Only first is clamped, so places before 1 still use up count: from -1 with count 5 gives
  // places 1 to 3.
  const std::int64_t first = std::max<std::int64_t>(from, 1) - 1, end = from - 1 + count;  // places, from 0
  if (end <= first) return text;
  Walk(From(&LinePoint::places, first), [&](const LinePoint& before, const LinePoint& after, std::string_view bytes) {
    if (before.places >= end) return false;
    if (after.places > first) {
      const std::int64_t skip = std::max<std::int64_t>(0, first - before.places);
      AppendShown(text, before, after, bytes, skip, end - std::max(first, before.places));
    }
    return true;
  });
  return text;
}

std::int64_t LongLineReader::Find(char c, std::int64_t from) {
  const std::int64_t first = std::max<std::int64_t>(from, 1) - 1;
  // The first character that starts at or after the place.
  std::int64_t byte = -1;
  Walk(From(&LinePoint::places, first), [&](const LinePoint& before, const LinePoint&, std::string_view) {
    if (before.places < first) return true;
    byte = before.byte;
    return false;
  });
  if (byte < 0) return 0;
  while (byte < line_.end) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size()), line_.end - byte));
    const std::size_t got = ReadAt(fd_, buffer_.data(), want, byte);
    // byte is still before line_.end, so this raises; otherwise the loop would repeat the same
    // empty read.
    if (got == 0) EndedAt(byte);
    // A byte search is enough: in UTF-8 the bytes of a longer character are all 0x80 or above, so
    // none matches an ASCII c. The hit's offset is worked out before At refills the buffer.
    if (const void* hit = std::memchr(buffer_.data(), c, got))
      return At(byte + (static_cast<const char*>(hit) - buffer_.data())).places + 1;
    byte += static_cast<std::int64_t>(got);
  }
  return 0;
}

std::int64_t LongLineReader::FindBack(char c, std::int64_t from) {
  if (from < 1) return 0;
  const std::int64_t last = from - 1;
  // Just past the last character that starts at or before the place.
  std::int64_t byte = line_.end;
  Walk(From(&LinePoint::places, last), [&](const LinePoint& before, const LinePoint&, std::string_view) {
    if (before.places <= last) return true;
    byte = before.byte;
    return false;
  });
  const std::int64_t start = line_.Start();
  while (byte > start) {
    // Blocks are taken from the back, each ending where the one before it began: 100000 bytes are
    // read as the last 65536, then the first 34464.
    const auto size = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size()), byte - start));
    const std::int64_t offset = byte - static_cast<std::int64_t>(size);
    if (ReadAt(fd_, buffer_.data(), size, offset) < size) EndedAt(offset);
    if (const void* hit = memrchr(buffer_.data(), c, size))
      return At(offset + (static_cast<const char*>(hit) - buffer_.data())).places + 1;
    byte = offset;
  }
  return 0;
}

std::int64_t LongLineReader::ColumnOf(std::int64_t place) {
  const std::int64_t p = std::max<std::int64_t>(place, 1) - 1;
  LinePoint last = From(&LinePoint::places, p);
  std::int64_t column = 0;
  Walk(last, [&](const LinePoint& before, const LinePoint& after, std::string_view) {
    last = after;
    if (after.places <= p) return true;
    // A place inside a tab's spaces, or inside a character's bytes, counts one column a place.
    column = before.columns + (p - before.places) + 1;
    return false;
  });
  return column != 0 ? column : last.columns + 1;
}

std::int64_t LongLineReader::PlaceOf(std::int64_t column) {
  const std::int64_t c = std::max<std::int64_t>(column, 1) - 1;
  LinePoint last = From(&LinePoint::columns, c);
  std::int64_t place = 0;
  // Marks of no width leave after.columns at c or below and are passed over. A wide character in
  // columns 5 and 6 gives its first place for either.
  Walk(last, [&](const LinePoint& before, const LinePoint& after, std::string_view bytes) {
    last = after;
    if (after.columns <= c) return true;
    // Each space of a tab is a character of its own; a wide character is found by either half.
    place = before.places + (bytes == "\t" ? c - before.columns : 0) + 1;
    return false;
  });
  return place != 0 ? place : last.places + 1;
}

std::int64_t LongLineReader::Columns(std::int64_t left, std::int64_t width, std::string& text) {
  text.clear();
  const std::int64_t first = std::max<std::int64_t>(left, 1) - 1, end = first + width;  // columns, from 0
  // Characters before this checkpoint end at or before first, so none that reaches into the view
  // is missed.
  LinePoint last = From(&LinePoint::columns, first);
  std::int64_t column = 0;
  Walk(last, [&](const LinePoint& before, const LinePoint& after, std::string_view bytes) {
    last = after;
    const std::int64_t w = after.columns - before.columns, at = before.columns;
    if (column == 0) {
      // Characters that end before the view, and the marks that combine with them.
      if (w > 0 ? at + w <= first : at <= first) return true;
      column = at + 1;
    }
    // A mark standing exactly at end belongs to the last character shown, so it is still taken.
    // With left 5 and width 10, end is 14: a wide character at 13 is shown whole, and one at 14
    // stops the walk.
    if (w > 0 ? at >= end : at > end) return false;
    AppendShown(text, before, after, bytes);
    return true;
  });
  return column != 0 ? column : last.columns + 1;
}

}  // namespace qx::helpfile
