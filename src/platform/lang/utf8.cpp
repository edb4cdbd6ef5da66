/*
 * Decodes UTF-8 one character at a time through utf8proc and builds widths, case folding and
 * column cutting on that. The walks over a text share one loop: Next moves the byte position on by
 * at least one, so malformed input ends too. Width starts from Shown, so that counted columns
 * agree with what Printable writes. The one thing kept between calls is the table in CaseForms.
 */
#include "platform/lang/utf8.h"

#include <utf8proc.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/lang/cp437.h"

namespace qx::lang::utf8 {

// pos must lie before text.size(): with no bytes left utf8proc_iterate returns 0 and pos would
// step past the end.
char32_t Next(std::string_view text, std::size_t& pos) {
  utf8proc_int32_t c = 0;
  const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                              static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
  if (n <= 0) {
    // One byte only, so that a good character behind a broken one is still found: E2 82 41 gives
    // U+FFFD twice, then "A".
    ++pos;
    return kReplacement;
  }
  pos += static_cast<std::size_t>(n);
  return static_cast<char32_t>(c);
}

char32_t Shown(char32_t c) {
  if (c < 0x80) return c;
  if (c < 0xA0) return kReplacement;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return kReplacement;
    // Zero-width joiners and soft hyphens, for example; callers test for 0 before appending.
    case UTF8PROC_CATEGORY_CF: return 0;
    default: return c;
  }
}

int Width(char32_t c) {
  const char32_t shown = Shown(c);
  if (shown == 0) return 0;
  // C0 controls are drawn as glyphs and so take a column, where utf8proc_charwidth gives 0.
  if (shown < 0x7F) return 1;
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(shown));
  if (category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME) return 0;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(shown)) >= 2 ? 2 : 1;
}

int Columns(std::string_view text) {
  int columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      ++columns;
      ++pos;
    } else {
      columns += Width(Next(text, pos));
    }
  }
  return columns;
}

char32_t Fold(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  // Full folding gives more than one character for a few (ß gives ss): those fold as
  // their lower case, which is their simple folding.
  utf8proc_int32_t folded[4];
  utf8proc_int32_t boundary = 0;
  const utf8proc_ssize_t n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), folded, 4,
                                                     UTF8PROC_CASEFOLD, &boundary);
  // U+1E9E folds in full to "ss", so n is 2 and the lower case, U+00DF, is taken. An error from
  // utf8proc is negative and goes the same way.
  if (n == 1) return static_cast<char32_t>(folded[0]);
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

std::string Fold(std::string_view text) {
  std::string out;
  // Only a first guess: a bad byte becomes the three bytes of U+FFFD, so the result can outgrow
  // text.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
      ++pos;
    } else {
      Append(out, Fold(Next(text, pos)));
    }
  }
  return out;
}

std::u32string CaseForms(char32_t folded) {
  // The characters that fold to another, as (folded, character) pairs in order: about
  // fifteen hundred, found once. Only a character with a case mapping can fold.
  static const std::vector<std::pair<char32_t, char32_t>> others = [] {
    std::vector<std::pair<char32_t, char32_t>> pairs;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
      const utf8proc_property_t* p = utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
      if (p->casefold_seqindex == UINT16_MAX && p->lowercase_seqindex == UINT16_MAX) continue;
      if (const char32_t f = Fold(c); f != c) pairs.emplace_back(f, c);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  std::u32string forms;
  // No character is below 0, so this pair sorts at or before the first one for folded.
  const auto from = std::lower_bound(others.begin(), others.end(), std::pair<char32_t, char32_t>{folded, 0});
  for (auto at = from; at != others.end() && at->first == folded; ++at) forms += at->second;
  // The table leaves out characters that fold to themselves, so folded is added here, in its
  // sorted place: for "k" the forms are "K", "k", U+212A. For "A", which folds on to "a", nothing
  // is added.
  if (Fold(folded) == folded) forms.insert(std::lower_bound(forms.begin(), forms.end(), folded), folded);
  return forms;
}

bool IsCapital(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return utf8proc_tolower(static_cast<utf8proc_int32_t>(c)) != static_cast<utf8proc_int32_t>(c);
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      Append(out, Cp437ToUnicode(b));
      ++pos;
    } else if (const char32_t shown = Shown(Next(text, pos)); shown != 0) {
      Append(out, shown);
    }
  }
  return out;
}

std::string ColumnSlice(std::string_view text, int left, int width) {
  std::string out;
  if (width <= 0) return out;
  const int first = left, end = left + width;  // columns first .. end - 1
  int column = 1;
  bool baseIn = false;  // whether the last character with width was taken
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = Next(text, pos);
    const int w = Width(c);
    // Stops at a character with width, not at the column itself, so that marks following the last
    // one taken are still appended.
    if (w > 0 && column >= end) break;
    if (w == 0) {
      if (baseIn) out.append(text.substr(start, pos - start));
      continue;
    }
    // With left 3 and width 2, a wide character in columns 2 and 3 fails this test and leaves one
    // blank, for column 3.
    if (column >= first && column + w <= end) {
      out.append(text.substr(start, pos - start));
      baseIn = true;
    } else {
      // Cut by an edge: its columns inside the range become blanks.
      for (int k = column; k < column + w; ++k)
        if (k >= first && k < end) out += ' ';
      baseIn = false;
    }
    column += w;
  }
  // Negative when text ends before first. A wide character cut by the right edge takes column past
  // end, hence the min below.
  const int shown = std::max(0, column - first);
  for (int k = std::min(shown, width); k < width; ++k) out += ' ';
  return out;
}

std::size_t ByteOfColumn(std::string_view text, int column) {
  int at = 1;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const int w = Width(Next(text, pos));
    // A wide character at column 2 has at + w = 4, so columns 2 and 3 both give its first byte.
    if (w > 0 && column < at + w) return start;
    at += w;
  }
  return text.size();
}

}  // namespace qx::lang::utf8
