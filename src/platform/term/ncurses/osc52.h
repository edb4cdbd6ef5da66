#pragma once
// The terminal's clipboard is set with OSC 52. The text travels base64-encoded, so no
// byte of it can act on the terminal.
#include <string>
#include <string_view>

#include "platform/lang/utf8.h"

namespace qx::term::ncurses {

std::string Base64(std::string_view bytes);

// ESC ] 52 ; c ; <base64 of the text as UTF-8> BEL. Line ends (CR LF, CR or LF) become
// LF and tabs stay; every other byte of code page text becomes its glyph, and so does a
// control character of UTF-8 text, where an invalid sequence becomes U+FFFD.
std::string Osc52(std::string_view text, lang::Encoding encoding);

}  // namespace qx::term::ncurses
