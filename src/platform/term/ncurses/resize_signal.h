#pragma once
// curses learns of a resize from SIGWINCH, but only while it is inside a read: a signal
// that comes just before it blocks is left unnoticed until the next key. So the input
// waits on the terminal and on a pipe that our handler writes to, and then lets curses
// (whose handler ours calls first) report the new size.
namespace qx::term::ncurses {

// Starts watching; the descriptor becomes readable after each resize.
int WatchResize();
// Takes the pending notices out of the pipe.
void DrainResizeNotices();
// Puts the previous handler back and closes the pipe.
void StopWatchingResize();

}  // namespace qx::term::ncurses
