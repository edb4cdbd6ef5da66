#pragma once
// The terminal's clipboard is set with OSC 52. The text travels base64-encoded, so no
// byte of it can act on the terminal.
#include <string>
#include <string_view>

namespace qx::term::ncurses {

std::string Base64(std::string_view bytes);

// ESC ] 52 ; c ; <base64 of the text as UTF-8> BEL. The code-page text's line ends
// (CR LF, CR or LF) become LF and tabs stay; every other byte becomes its glyph.
std::string Osc52(std::string_view text);

}  // namespace qx::term::ncurses
