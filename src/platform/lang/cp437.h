#pragma once
// Every byte is drawn as its code-page-437 glyph, control bytes included: no byte of a
// file ever reaches the terminal as a control character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx::lang {

char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is c, if the code page has one. A blank maps to 0x20, never 0x00.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// The glyphs of bytes as UTF-8: safe to print anywhere, a control byte becomes its glyph.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace qx::lang
