#pragma once
// A resize is learnt from SIGWINCH, but a signal that comes just before the input blocks
// would be left unnoticed until the next key. So the input waits on the terminal and on
// a pipe that the handler writes to. Installed before curses starts, so that curses
// leaves the signal alone.
namespace qx::term::ncurses {

// Starts watching; the descriptor becomes readable after each resize.
int WatchResize();
// Takes the pending notices out of the pipe.
void DrainResizeNotices();
// Puts the previous handler back and closes the pipe.
void StopWatchingResize();

}  // namespace qx::term::ncurses
