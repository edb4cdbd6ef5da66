#pragma once
// The signals the input loop acts on: a resize, a request to stop (SIGTSTP) and going on
// after a stop (SIGCONT). Their handlers only write a notice to a pipe, which the input
// waits on together with the terminal: the loop then acts where it is safe to, and a
// signal that comes just before it blocks is not left unnoticed. Installed before curses
// starts, so that curses leaves these signals alone.
namespace qx::term::ncurses {

enum Notice : unsigned { kResized = 1, kStopAsked = 2, kContinued = 4 };

// Starts watching; the descriptor becomes readable after each of the signals. A stop
// request the caller has us ignore stays ignored.
int WatchSignals();
// The notices that came since they were last taken (Notice bits).
unsigned TakeNotices();
// Stops the process as SIGTSTP would have, and returns once it goes on.
void StopAsAsked();
// Puts the previous handlers back and closes the pipe.
void StopWatchingSignals();

}  // namespace qx::term::ncurses
