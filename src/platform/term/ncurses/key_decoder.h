#pragma once
// What a key means once the input decoder has found where it ends: typed characters,
// Esc against Alt+key, and the escape sequences terminals send for the same key in
// different ways. Pure, so a table of raw input can test it.
#include <optional>
#include <string_view>

#include "platform/term/events.h"

namespace qx::term::ncurses {

// A typed character (Unicode) on its own.
std::optional<KeyEvent> DecodeChar(char32_t c);

// What arrived after an Esc: nothing (a bare Esc), one character (Alt+key; Tab is the
// Linux console's Shift+Tab), or the rest of an escape sequence.
std::optional<KeyEvent> DecodeAfterEscape(std::u32string_view rest);

// The Linux console sends the same bytes for Home and Ctrl+Home but tells its shift state
// when asked (TIOCLINUX): that state as shift bits.
int ShiftFromConsoleState(int state);

}  // namespace qx::term::ncurses
