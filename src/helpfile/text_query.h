#pragma once
// What a reader looks for in the topics: plain text, no patterns. The text is compared
// with the line as the screen shows it, except that link marks are not part of the text
// a reader sees: they are skipped, so a query matches across them as the screen shows
// the words. Letter case counts only when the query holds a capital letter. A match
// never spans lines. Matches may overlap: every place where the query starts is one.
//
// Code page 437 text is compared byte by byte, each byte upper-cased when case does not
// count. UTF-8 text is compared character by character, each folded by Unicode simple
// case folding when case does not count; a byte that is no character (as the screen
// shows it, U+FFFD) is a unit of its own that matches only the same byte, and a match
// starts and ends only where characters do. The vector scan takes from a query the
// bytes that every match must hold at its first few places (Forms), which for UTF-8
// stop where a character's forms differ in length (the Kelvin sign is a form of k).
#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/format.h"
#include "platform/lang/utf8.h"

namespace qx::helpfile {

constexpr bool IsLinkMark(unsigned char c) { return c == kLinkStart || c == kLinkEnd; }

// Bytes [begin, end) of a line: from the first matched byte to one past the last, the
// link marks between them included.
struct MatchSpan {
  std::size_t begin = 0, end = 0;
  friend bool operator==(const MatchSpan&, const MatchSpan&) = default;
};

using ByteSet = std::bitset<256>;

class TextQuery {
 public:
  // The text as typed, in the help file's encoding; link marks in it are dropped, as
  // they are never seen.
  explicit TextQuery(std::string_view typed, lang::Encoding encoding = lang::Encoding::CodePage437);

  // Whether anything can match: there is text to look for, and no line end in it.
  bool Matchable() const { return matchable_; }
  bool CaseBlind() const { return caseBlind_; }
  lang::Encoding Encoding() const { return utf8_ ? lang::Encoding::Utf8 : lang::Encoding::CodePage437; }

  // For the vector scan. Forms()[k]: every byte that a match without a link mark inside
  // may hold at byte k from its start; given for the first places (at least one), as
  // far as every such match has its k-th byte from the same character of the query.
  const std::vector<ByteSet>& Forms() const { return forms_; }
  // Every byte that may stand just before a mark inside a match: the last byte of a
  // form of any of the query's characters but its last.
  const ByteSet& BeforeMark() const { return beforeMark_; }

  // Where a match that starts at b[start] ends (one past its last byte), or 0 when none
  // starts there. Bytes from limit on are not looked at; a line end stops the match.
  // b[start - 1] down to the line's start may be read.
  std::size_t MatchEnd(const char* b, std::size_t start, std::size_t limit) const;
  // Every match in one line (without its line end), in order of their starts.
  std::vector<MatchSpan> MatchesIn(std::string_view line) const;

  // The scan finds each match once, in one of two ways. Without a link mark inside:
  // where such a match starting at b[start] ends, or 0.
  std::size_t ContiguousEnd(const char* b, std::size_t start, std::size_t limit) const;
  // With marks inside, from the first of them, the mark at b[mark]: calls found(begin,
  // end) for every match that holds it and has no mark before it, in order of their
  // starts. The line before the mark is read, b[-1] being a line end. Matches so found
  // start after every match without a mark that starts before the mark, and before those
  // that start after it, so a scan that takes candidates and marks in order of their
  // places finds the matches in order.
  template <class Found>
  void MatchesAcross(const char* b, std::size_t mark, std::size_t limit, Found&& found) const;

 private:
  // Where the query from its byte k on matches from b[p] on, marks before each byte
  // skipped; 0 when it does not.
  std::size_t TailEnd(const char* b, std::size_t p, std::size_t k, std::size_t limit) const;
  void TakeCodePage437(std::string_view typed);
  void TakeUtf8(std::string_view typed);

  // UTF-8: the unit at b[p] (a character, or a byte that is none), as compared, moving
  // p past it.
  char32_t UnitAt(const char* b, std::size_t& p, std::size_t limit) const;
  // Whether a character starts at b[p] (rather than continuing one begun before it).
  static bool StartsUnit(const char* b, std::size_t p, std::size_t limit);
  // Where the query's units match from b[p] on, marks between them skipped when marks
  // is set; 0 when they do not.
  std::size_t UnitsEnd(const char* b, std::size_t p, std::size_t limit, bool marks) const;
  template <class Found>
  void Utf8MatchesAcross(const char* b, std::size_t mark, std::size_t limit, Found&& found) const;

  bool utf8_ = false;
  bool caseBlind_ = true;
  bool matchable_ = false;
  std::vector<ByteSet> forms_;
  ByteSet beforeMark_;
  // Code page 437: each byte as compared, upper-cased when case does not count, and the
  // query so; the bytes (folded) that it holds before its last byte, which alone can
  // end the part of a match in front of a mark.
  std::array<unsigned char, 256> fold_{};
  std::string needle_;
  std::array<bool, 256> inHead_{};
  // UTF-8: the query's units, folded when case does not count.
  std::u32string units_;
};

template <class Found>
void TextQuery::MatchesAcross(const char* b, std::size_t mark, std::size_t limit, Found&& found) const {
  if (utf8_) {
    Utf8MatchesAcross(b, mark, limit, found);
    return;
  }
  const std::size_t m = needle_.size();
  const char* at = b + mark;
  const unsigned char before = fold_[static_cast<unsigned char>(at[-1])];
  if (!matchable_ || m < 2 || !inHead_[before]) return;
  // Each place the query can be cut: its head, bytes 0 to j, ends just before the mark
  // with no mark in it (a mark or a line end never equals a query byte, and b[-1] is a
  // line end), and its tail follows the mark.
  for (std::size_t j = std::min(m - 2, mark - 1) + 1; j-- > 0;) {
    if (static_cast<unsigned char>(needle_[j]) != before) continue;
    std::size_t k = 1;
    while (k <= j && fold_[static_cast<unsigned char>(at[-1 - static_cast<std::ptrdiff_t>(k)])] ==
                         static_cast<unsigned char>(needle_[j - k]))
      ++k;
    if (k <= j) continue;
    if (const std::size_t end = TailEnd(b, mark + 1, j + 1, limit)) found(mark - 1 - j, end);
  }
}

template <class Found>
void TextQuery::Utf8MatchesAcross(const char* b, std::size_t mark, std::size_t limit, Found&& found) const {
  const std::size_t m = units_.size();
  if (!matchable_ || m < 2 || !beforeMark_[static_cast<unsigned char>(b[mark - 1])]) return;
  // The part in front of the mark is at most m - 1 characters of at most 4 bytes, with
  // no mark in it: each place there where a character starts may begin a match that
  // runs on across the mark.
  std::size_t from = mark;
  for (std::size_t n = 0; n < 4 * (m - 1) && from > 0; ++n, --from) {
    const auto c = static_cast<unsigned char>(b[from - 1]);
    if (IsLinkMark(c) || c == '\r' || c == '\n') break;
  }
  for (std::size_t start = from; start < mark; ++start) {
    if (!StartsUnit(b, start, limit)) continue;
    if (const std::size_t end = UnitsEnd(b, start, limit, true); end > mark) found(start, end);
  }
}

// Whether c is a capital letter of code page 437: the upper-case form of another byte.
bool IsCapital(unsigned char c);

}  // namespace qx::helpfile
