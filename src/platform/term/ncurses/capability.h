#pragma once
// Strings of the terminal's terminfo entry as bytes to send. Padding ("$<5>") is a delay
// for hardware terminals that tputs turns into waiting; we write strings ourselves, so
// it is taken out everywhere, or its text would reach the screen.
#include <string>
#include <string_view>

namespace qx::term::ncurses {

// The string without its padding.
std::string Unpadded(std::string_view s);

// The entry's string capability of that name, unpadded; "" when the entry has none.
std::string Capability(const char* name);

}  // namespace qx::term::ncurses
