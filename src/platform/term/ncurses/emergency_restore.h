#pragma once
// Puts the terminal back when the process is ended by a signal: curses restores it on
// SIGINT and SIGTERM only, not on SIGHUP, a crash or any other signal that ends it. The handler may use nothing but
// async-signal-safe calls, so the reset sequence is prepared while the terminal opens.
#include <termios.h>

#include <string>

namespace qx::term::ncurses {

// From now on every signal that would end the process (and is not ignored) writes reset
// to fd, restores saved, and then ends the process as the signal would have.
void ArmEmergencyRestore(int fd, const termios& saved, std::string reset);
// What a signal writes from now on (the caller's screen to draw back has changed).
void SetEmergencyReset(std::string reset);
// The terminal has been restored normally: the previous handlers come back.
void DisarmEmergencyRestore();

}  // namespace qx::term::ncurses
