#pragma once
// Whether the terminal type can be used, asked of terminfo before curses takes the
// terminal over: a failing newterm leaves memory behind, and for a type that cannot
// address the cursor it would already have written to the terminal.
namespace qx::term::ncurses {

// Throws TerminalUnavailable saying why the type cannot be used.
void CheckTerminalType(const char* type, int fd);

}  // namespace qx::term::ncurses
