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

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

constexpr char32_t kByteUnit = 0x110000;

// The unit at b[p]: a character, or kByteUnit + a byte that is none; moves p past it.
char32_t DecodeUnit(const char* b, std::size_t& p, std::size_t limit) {
  const auto c = static_cast<unsigned char>(b[p]);
  if (c < 0x80) {
    ++p;
    return c;
  }
  const std::size_t from = p;
  const char32_t unit = lang::utf8::Next(std::string_view(b, limit), p);
  return unit == lang::utf8::kReplacement && p == from + 1 ? kByteUnit + c : unit;
}

}  // namespace

bool IsCapital(unsigned char c) { return Capitals()[c]; }

TextQuery::TextQuery(std::string_view typed, lang::Encoding encoding) : utf8_(encoding == lang::Encoding::Utf8) {
  const bool lineEnd = typed.find_first_of("\r\n") != std::string_view::npos;
  if (utf8_) {
    TakeUtf8(typed);
  } else {
    TakeCodePage437(typed);
  }
  matchable_ = !(utf8_ ? units_.empty() : needle_.empty()) && !lineEnd;
}

void TextQuery::TakeCodePage437(std::string_view typed) {
  for (const char c : typed) {
    if (IsLinkMark(static_cast<unsigned char>(c))) continue;
    needle_ += c;
    if (IsCapital(static_cast<unsigned char>(c))) caseBlind_ = false;
  }
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    fold_[byte] = caseBlind_ ? lang::UpperChar(byte) : byte;
  }
  for (char& c : needle_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
  for (std::size_t k = 0; k + 1 < needle_.size(); ++k) inHead_[static_cast<unsigned char>(needle_[k])] = true;
  forms_.resize(needle_.size());
  for (int c = 0; c < 256; ++c) {
    const unsigned char folded = fold_[static_cast<unsigned char>(c)];
    for (std::size_t k = 0; k < needle_.size(); ++k) {
      if (static_cast<unsigned char>(needle_[k]) == folded) forms_[k].set(static_cast<std::size_t>(c));
    }
    if (inHead_[folded]) beforeMark_.set(static_cast<std::size_t>(c));
  }
}

void TextQuery::TakeUtf8(std::string_view typed) {
  // Marks are taken out of the characters read, as a line's are: they part a character's bytes.
  for (std::size_t p = 0; p < typed.size();) {
    const char32_t unit = DecodeUnit(typed.data(), p, typed.size());
    if (unit == static_cast<char32_t>(kLinkStart) || unit == static_cast<char32_t>(kLinkEnd)) continue;
    if (unit < kByteUnit && lang::utf8::IsCapital(unit)) caseBlind_ = false;
    units_ += unit;
  }
  if (caseBlind_) {
    for (char32_t& unit : units_) {
      if (unit < kByteUnit) unit = lang::utf8::Fold(unit);
    }
  }
  // Each unit's forms as bytes; the places of the bytes are known as far as every unit
  // before has forms of one length.
  bool placesKnown = true;
  for (std::size_t k = 0; k < units_.size(); ++k) {
    std::vector<std::string> forms;
    if (units_[k] >= kByteUnit) {
      forms.emplace_back(1, static_cast<char>(units_[k] - kByteUnit));
    } else {
      for (const char32_t c : caseBlind_ ? lang::utf8::CaseForms(units_[k]) : std::u32string(1, units_[k])) {
        forms.emplace_back();
        lang::utf8::Append(forms.back(), c);
      }
    }
    std::size_t length = forms.front().size();
    for (const std::string& form : forms) {
      if (k + 1 < units_.size()) beforeMark_.set(static_cast<unsigned char>(form.back()));
      if (form.size() != length) length = 0;
    }
    if (!placesKnown) continue;
    // Of a unit whose forms differ in length, only the first byte has a known place.
    const std::size_t known = length == 0 ? 1 : length;
    for (std::size_t j = 0; j < known; ++j) {
      ByteSet bytes;
      for (const std::string& form : forms) bytes.set(static_cast<unsigned char>(form[j]));
      forms_.push_back(bytes);
    }
    placesKnown = length != 0;
  }
}

char32_t TextQuery::UnitAt(const char* b, std::size_t& p, std::size_t limit) const {
  const char32_t unit = DecodeUnit(b, p, limit);
  return caseBlind_ && unit < kByteUnit ? lang::utf8::Fold(unit) : unit;
}

bool TextQuery::StartsUnit(const char* b, std::size_t p, std::size_t limit) {
  if (!IsContinuation(static_cast<unsigned char>(b[p]))) return true;
  // A character is at most 4 bytes: its first byte, if any, lies 1 to 3 bytes before;
  // b[-1] is a line end, where the look back stops.
  for (std::size_t back = 1; back <= 3 && back <= p; ++back) {
    const std::size_t at = p - back;
    if (IsContinuation(static_cast<unsigned char>(b[at]))) continue;
    std::size_t next = at;
    lang::utf8::Next(std::string_view(b, limit), next);
    return next <= p;
  }
  return true;
}

std::size_t TextQuery::UnitsEnd(const char* b, std::size_t p, std::size_t limit, bool marks) const {
  for (std::size_t k = 0; k < units_.size(); ++k) {
    if (marks && k > 0) {
      while (p < limit && IsLinkMark(static_cast<unsigned char>(b[p]))) ++p;
    }
    if (p >= limit || UnitAt(b, p, limit) != units_[k]) return 0;
  }
  return p;
}

std::size_t TextQuery::MatchEnd(const char* b, std::size_t start, std::size_t limit) const {
  if (!matchable_ || start >= limit) return 0;
  if (utf8_) return StartsUnit(b, start, limit) ? UnitsEnd(b, start, limit, true) : 0;
  // Marks between the matched characters belong to the match, never before the first.
  if (fold_[static_cast<unsigned char>(b[start])] != static_cast<unsigned char>(needle_[0])) return 0;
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
  if (!matchable_ || start >= limit) return 0;
  if (utf8_) return StartsUnit(b, start, limit) ? UnitsEnd(b, start, limit, false) : 0;
  const std::size_t m = needle_.size();
  if (start + m > limit) return 0;
  for (std::size_t k = 0; k < m; ++k) {
    if (fold_[static_cast<unsigned char>(b[start + k])] != static_cast<unsigned char>(needle_[k])) return 0;
  }
  return start + m;
}

std::vector<MatchSpan> TextQuery::MatchesIn(std::string_view line) const {
  // A copy with a line end in front, for the look back of UTF-8 to stop at.
  const std::string text = "\n" + std::string(line);
  std::vector<MatchSpan> spans;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (const std::size_t end = MatchEnd(text.data() + 1, i, line.size())) spans.push_back({i, end});
  }
  return spans;
}

}  // namespace qx::helpfile
