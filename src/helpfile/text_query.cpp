/*
 * Prepares a typed text once, so that matching costs one table lookup and compare a byte. The
 * constructor drops link marks, learns from the bytes left whether case counts, then fills fold_
 * and folds the needle with it, which leaves the matchers only the file's bytes to fold. MatchEnd
 * and TailEnd step over marks between matched bytes; ContiguousEnd allows none.
 */
#include "helpfile/text_query.h"

#include "platform/lang/text.h"

namespace qx::helpfile {
namespace {

const std::array<bool, 256>& Capitals() {
  static const std::array<bool, 256> capitals = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) {
      const unsigned char upper = lang::UpperChar(static_cast<unsigned char>(c));
      if (upper != c) t[upper] = true;
    }
    return t;
  }();
  return capitals;
}

}  // namespace

bool IsCapital(unsigned char c) { return Capitals()[c]; }

TextQuery::TextQuery(std::string_view typed) {
  bool lineEnd = false;
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsLinkMark(byte)) continue;
    if (IsCapital(byte)) caseBlind_ = false;
    if (c == '\r' || c == '\n') lineEnd = true;
    needle_ += c;
  }
  // This waits for the whole text, since one late capital makes every byte compare exactly:
  // "readMe" keeps its case, "readme" is upper-cased.
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    fold_[byte] = caseBlind_ ? lang::UpperChar(byte) : byte;
  }
  for (char& c : needle_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
  matchable_ = !needle_.empty() && !lineEnd;
  for (std::size_t k = 0; k + 1 < needle_.size(); ++k) inHead_[static_cast<unsigned char>(needle_[k])] = true;
}

std::size_t TextQuery::MatchEnd(const char* b, std::size_t start, std::size_t limit) const {
  // Marks between the matched characters belong to the match, never before the first.
  if (!matchable_ || start >= limit ||
      fold_[static_cast<unsigned char>(b[start])] != static_cast<unsigned char>(needle_[0]))
    return 0;
  return needle_.size() == 1 ? start + 1 : TailEnd(b, start + 1, 1, limit);
}

// For needle "ab" and bytes a, 17, b, p and k come in as 1; the mark moves p to 2, b matches, and
// 3 is returned.
std::size_t TextQuery::TailEnd(const char* b, std::size_t p, std::size_t k, std::size_t limit) const {
  for (; k < needle_.size(); ++k, ++p) {
    while (p < limit && IsLinkMark(static_cast<unsigned char>(b[p]))) ++p;
    if (p >= limit || fold_[static_cast<unsigned char>(b[p])] != static_cast<unsigned char>(needle_[k]))
      return 0;
  }
  return p;
}

std::size_t TextQuery::ContiguousEnd(const char* b, std::size_t start, std::size_t limit) const {
  const std::size_t m = needle_.size();
  if (!matchable_ || start + m > limit) return 0;
  for (std::size_t k = 0; k < m; ++k) {
    if (fold_[static_cast<unsigned char>(b[start + k])] != static_cast<unsigned char>(needle_[k])) return 0;
  }
  return start + m;
}

std::vector<MatchSpan> TextQuery::MatchesIn(std::string_view line) const {
  std::vector<MatchSpan> spans;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A real end is at least i + 1, so 0 can stand for no match. Overlaps are kept: "aa" in "aaa"
    // gives {0, 2} and {1, 3}.
    if (const std::size_t end = MatchEnd(line.data(), i, line.size())) spans.push_back({i, end});
  }
  return spans;
}

}  // namespace qx::helpfile
