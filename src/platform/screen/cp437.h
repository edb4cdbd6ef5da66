#pragma once
// Every byte is drawn as its code-page-437 glyph, control bytes included: no byte of a
// file ever reaches the terminal as a control character.
#include <cstdint>

namespace qx::screen {

char32_t Cp437ToUnicode(std::uint8_t byte);

}  // namespace qx::screen
