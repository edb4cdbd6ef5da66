#pragma once
// Characters typed beyond ASCII. A key carries its code page 437 byte, where the code
// page has the character, for code page text, and the character itself for text that is
// not in the code page (a UTF-8 help file's), so that no typed character is lost there.
#include <optional>

#include "platform/term/events.h"

namespace qx::term {

// The key of a character beyond ASCII, the same from every backend; none for what is no
// character to type (a C1 control, a character not assigned, a format character).
std::optional<KeyEvent> NonAsciiCharKey(char32_t c);

// The character a key types into UTF-8 text: the one it carries, else its code page
// byte's; 0 for keys that type none.
char32_t TypedCharacter(const KeyEvent& key);

}  // namespace qx::term
