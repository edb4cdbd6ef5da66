/*
 * Wraps text in the one escape sequence that sets the terminal's clipboard: Osc52 rewrites it
 * character by character as UTF-8, Base64 encodes that copy, and the prefix and the BEL go around
 * the result.
 */
#include "platform/term/ncurses/osc52.h"

#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"

namespace qx::term::ncurses {

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes may be left over: 'A' alone gives "QQ==" and "AB" gives "QUI=", the missing
  // bytes counting as zero bits and each standing as one '='.
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Osc52(std::string_view text, lang::Encoding encoding) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      utf8 += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n' || c == '\t') {
      utf8 += c;
    } else if (encoding == lang::Encoding::Utf8 && static_cast<unsigned char>(c) >= 0x80) {
      std::size_t next = i;
      const char32_t shown = lang::utf8::Shown(lang::utf8::Next(text, next));
      if (shown != 0) lang::utf8::Append(utf8, shown);
      // next is already past the whole character, so i stops on its last byte and the loop's own
      // ++i reaches the next one.
      i = next - 1;
    } else {
      lang::utf8::Append(utf8, lang::Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
  }
  return "\033]52;c;" + Base64(utf8) + "\a";
}

}  // namespace qx::term::ncurses
