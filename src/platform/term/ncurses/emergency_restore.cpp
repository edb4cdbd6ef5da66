#include "platform/term/ncurses/emergency_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace qx::term::ncurses {
namespace {

// Every signal whose default action ends the process; the real-time ones are added when
// the handlers are installed (their numbers are known only at run time).
constexpr int kSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                            SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                            SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                            SIGSYS};

// Written before the handlers are installed, and the reset afterwards only while they
// are blocked.
int gFd = -1;
termios gSaved;
std::string gReset;
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];
volatile sig_atomic_t gArmed = 0;

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void OnFatalSignal(int sig) {
  const int savedErrno = errno;
  if (gArmed) {
    gArmed = 0;
    WriteAll(gFd, gReset.data(), gReset.size());
    ::tcsetattr(gFd, TCSANOW, &gSaved);
  }
  ::signal(sig, SIG_DFL);
  errno = savedErrno;
  ::raise(sig);
}

template <typename F>
void ForEachSignal(F f) {
  for (int sig : kSignals) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

sigset_t EverySignal() {
  sigset_t all;
  sigemptyset(&all);
  ForEachSignal([&](int sig) { sigaddset(&all, sig); });
  return all;
}

}  // namespace

void ArmEmergencyRestore(int fd, const termios& saved, std::string reset) {
  gFd = fd;
  gSaved = saved;
  gReset = std::move(reset);
  gArmed = 1;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_mask = EverySignal();
  ForEachSignal([&](int sig) {
    // A signal the caller has us ignore stays ignored: it ends nothing.
    struct sigaction current {};
    gInstalled[sig] = ::sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_IGN &&
                      ::sigaction(sig, &action, &gPrevious[sig]) == 0;
  });
}

void SetEmergencyReset(std::string reset) {
  const sigset_t all = EverySignal();
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  gReset.swap(reset);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void DisarmEmergencyRestore() {
  if (!gArmed) return;
  gArmed = 0;
  ForEachSignal([](int sig) {
    if (gInstalled[sig]) ::sigaction(sig, &gPrevious[sig], nullptr);
    gInstalled[sig] = false;
  });
}

}  // namespace qx::term::ncurses
