#pragma once
// What a reader looks for in the topics: plain text, no patterns. The text is compared
// with the bytes as the file holds them, except that link marks are not part of the text
// a reader sees: they are skipped, so a query matches across them as the screen shows
// the words. Letter case counts only when the query holds a capital letter. A match
// never spans lines. Matches may overlap: every place where the query starts is one.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/format.h"

namespace qx::helpfile {

constexpr bool IsLinkMark(unsigned char c) { return c == kLinkStart || c == kLinkEnd; }

// Bytes [begin, end) of a line: from the first matched byte to one past the last, the
// link marks between them included.
struct MatchSpan {
  std::size_t begin = 0, end = 0;
  friend bool operator==(const MatchSpan&, const MatchSpan&) = default;
};

class TextQuery {
 public:
  // The text as typed; link marks in it are dropped, as they are never seen.
  explicit TextQuery(std::string_view typed);

  // Whether anything can match: there is text to look for, and no line end in it.
  bool Matchable() const { return matchable_; }
  bool CaseBlind() const { return caseBlind_; }
  // The text looked for, each byte as Fold gives it.
  const std::string& Needle() const { return needle_; }
  // A byte as it is compared: upper-cased when letter case does not count.
  unsigned char Fold(unsigned char c) const { return fold_[c]; }

  // Where a match that starts at b[start] ends (one past its last byte), or 0 when none
  // starts there. Bytes from limit on are not looked at; a line end stops the match.
  std::size_t MatchEnd(const char* b, std::size_t start, std::size_t limit) const;
  // Every match in one line (without its line end), in order of their starts.
  std::vector<MatchSpan> MatchesIn(std::string_view line) const;

  // The scan finds each match once, in one of two ways. Without a link mark inside:
  // where such a match starting at b[start] ends, or 0.
  std::size_t ContiguousEnd(const char* b, std::size_t start, std::size_t limit) const;
  // With marks inside, from the first of them, the mark at b[mark]: calls found(begin,
  // end) for every match that holds it and has no mark before it, in order of their
  // starts. b[mark - 1] is read. Matches so found start after every match without a mark
  // that starts before the mark, and before those that start after it, so a scan that
  // takes candidates and marks in order of their places finds the matches in order.
  template <class Found>
  void MatchesAcross(const char* b, std::size_t mark, std::size_t limit, Found&& found) const;

 private:
  // Where the query from its byte k on matches from b[p] on, marks before each byte
  // skipped; 0 when it does not.
  std::size_t TailEnd(const char* b, std::size_t p, std::size_t k, std::size_t limit) const;

  std::array<unsigned char, 256> fold_{};
  std::string needle_;
  bool caseBlind_ = true;
  bool matchable_ = false;
  // Bytes (folded) that the query holds before its last byte: only they can end the part
  // of a match in front of a mark.
  std::array<bool, 256> inHead_{};
};

template <class Found>
void TextQuery::MatchesAcross(const char* b, std::size_t mark, std::size_t limit, Found&& found) const {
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

// Whether c is a capital letter: the upper-case form of another character.
bool IsCapital(unsigned char c);

}  // namespace qx::helpfile
