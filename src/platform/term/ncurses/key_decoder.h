#pragma once
// Key decoding that is ours rather than curses': typed characters, Esc against Alt+key,
// and the escape sequences terminals send for the same key in different ways. Pure, so
// a table of raw input can test it; the backend only feeds it what curses returned.
#include <array>
#include <optional>
#include <string_view>

#include "platform/term/events.h"

namespace qx::term::ncurses {

// Sequences that some terminal sends for a key its terminfo entry may not list. The
// backend binds the missing ones with define_key so that curses waits for them whole.
inline constexpr std::array<std::string_view, 25> kAlternateSequences = {
    "\033[1~", "\033[4~", "\033[H",    "\033[F",    "\033OH",  "\033OF", "\033[7~",
    "\033[8~", "\033[Z",  "\033[1;5H", "\033[1;5F", "\033[5~", "\033[6~", "\033[2~",
    "\033[3~", "\033OA",  "\033OB",    "\033OC",    "\033OD",  "\033[A", "\033[B",
    "\033[C",  "\033[D",  "\033[7^",   "\033[8^",
};

// A typed character, as curses' wget_wch returned it (Unicode), on its own.
std::optional<KeyEvent> DecodeChar(char32_t c);

// What arrived after an Esc: nothing (a bare Esc), one character (Alt+key; Tab is the
// Linux console's Shift+Tab), or the rest of an escape sequence.
std::optional<KeyEvent> DecodeAfterEscape(std::u32string_view rest);

// A whole escape sequence, ESC included (as curses has it bound to a key code).
std::optional<KeyEvent> DecodeSequence(std::string_view sequence);

// A curses function key code; bound is the sequence curses has for it (keybound), used
// for the codes that have no fixed meaning (kHOM5, the alternates above, ...).
std::optional<KeyEvent> DecodeFunctionKey(int code, std::string_view bound);

// The Linux console sends the same bytes for Home and Ctrl+Home but tells its shift state
// when asked (TIOCLINUX): that state as shift bits.
int ShiftFromConsoleState(int state);

// Whether what has arrived after an Esc so far may still be the start of a sequence
// that more bytes would complete.
bool EscapeWantsMore(std::u32string_view rest);

}  // namespace qx::term::ncurses
