/*
 * Passes three signals on as bits through a non-blocking pipe: the handler writes one byte per
 * signal, and TakeNotices folds the bytes into a mask. WatchSignals keeps the earlier actions for
 * StopWatchingSignals to put back, while StopAsAsked lifts our SIGTSTP handler for the length of
 * one real stop.
 */
#include "platform/term/ncurses/signal_notices.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace qx::term::ncurses {
namespace {

constexpr int kSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
// Runs parallel to kSignals: the same index pairs a signal with its bit, which must fit in the one
// byte written.
constexpr Notice kNotices[] = {kResized, kStopAsked, kContinued};

int gPipe[2] = {-1, -1};
struct sigaction gPrevious[std::size(kSignals)];
bool gInstalled[std::size(kSignals)];

void OnSignal(int sig) {
  const int savedErrno = errno;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] != sig) continue;
    const char notice = static_cast<char>(kNotices[i]);
    const ssize_t ignored = ::write(gPipe[1], &notice, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

bool Install(int sig) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return ::sigaction(sig, &action, nullptr) == 0;
}

}  // namespace

int WatchSignals() {
  if (gPipe[0] >= 0) return gPipe[0];
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    // The old action is read before ours replaces it, because the SIGTSTP test looks at it. Where
    // nothing was installed the flag stays false, and the end of watching leaves that signal
    // alone.
    gInstalled[i] = ::sigaction(kSignals[i], nullptr, &gPrevious[i]) == 0 &&
                    !(kSignals[i] == SIGTSTP && gPrevious[i].sa_handler == SIG_IGN) &&
                    Install(kSignals[i]);
  }
  return gPipe[0];
}

unsigned TakeNotices() {
  unsigned notices = 0;
  char buffer[64];
  for (ssize_t n; gPipe[0] >= 0 && (n = ::read(gPipe[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n; ++i) {
      const unsigned notice = static_cast<unsigned char>(buffer[i]);
      // Going on after a stop request that was not acted on yet cancels it.
      if (notice == kContinued) notices &= ~static_cast<unsigned>(kStopAsked);
      // Order of arrival counts: 2 then 4 gives 4, but 4 then 2 gives 6.
      notices |= notice;
    }
  }
  return notices;
}

void StopAsAsked() {
  ::signal(SIGTSTP, SIG_DFL);
  // A blocked SIGTSTP would only stay pending, and raise would return without a stop.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  Install(SIGTSTP);
}

void StopWatchingSignals() {
  if (gPipe[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (gInstalled[i]) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled[i] = false;
  }
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

}  // namespace qx::term::ncurses
