/*
 * Turns SIGWINCH into a byte in a non-blocking pipe, so that a wait on descriptors notices it.
 * WatchResize sets up pipe and handler, DrainResizeNotices empties the pipe, and
 * StopWatchingResize undoes both; gPipe[0] below zero means that nothing is being watched.
 */
#include "platform/term/ncurses/resize_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace qx::term::ncurses {
namespace {

int gPipe[2] = {-1, -1};
struct sigaction gPrevious;

void OnResize(int) {
  // The write may change errno under the code that the signal interrupted.
  const int savedErrno = errno;
  const char notice = 0;
  const ssize_t ignored = ::write(gPipe[1], &notice, 1);
  (void)ignored;
  errno = savedErrno;
}

}  // namespace

int WatchResize() {
  if (gPipe[0] >= 0) return gPipe[0];
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, &gPrevious);
  return gPipe[0];
}

void DrainResizeNotices() {
  char buffer[64];
  while (::read(gPipe[0], buffer, sizeof buffer) > 0) {
  }
}

void StopWatchingResize() {
  if (gPipe[0] < 0) return;
  ::sigaction(SIGWINCH, &gPrevious, nullptr);
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

}  // namespace qx::term::ncurses
