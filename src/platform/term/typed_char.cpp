#include "platform/term/typed_char.h"

#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"

namespace qx::term {

std::optional<KeyEvent> NonAsciiCharKey(char32_t c) {
  if (c < 0x80 || lang::utf8::Shown(c) != c) return std::nullopt;
  // The code page's byte only above 0x7F: the glyphs of the control bytes would
  // otherwise act as Enter, Esc, Tab, ...
  const std::optional<std::uint8_t> b = lang::UnicodeToCp437(c);
  KeyEvent k = b && *b >= 0x80 ? CharKey(*b) : KeyEvent{};
  k.unicode = c;
  return k;
}

char32_t TypedCharacter(const KeyEvent& key) {
  if (key.unicode != 0) return key.unicode;
  if (key.ch >= 0x80 && key.ch <= 0xFF) return lang::Cp437ToUnicode(static_cast<std::uint8_t>(key.ch));
  return static_cast<char32_t>(key.ch);
}

}  // namespace qx::term
