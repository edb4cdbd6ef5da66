#include "platform/term/ncurses/emergency_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace qx::term::ncurses {
namespace {

// Every signal whose default action ends the process; the real-time ones are added when
// the handlers are installed (their numbers are known only at run time).
constexpr int kSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                            SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                            SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                            SIGSYS};

// Written once before the handlers are installed, only read afterwards.
int gFd = -1;
termios gSaved;
char gReset[512];
size_t gResetLength = 0;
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
    WriteAll(gFd, gReset, gResetLength);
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

}  // namespace

void ArmEmergencyRestore(int fd, const termios& saved, std::string_view reset) {
  gFd = fd;
  gSaved = saved;
  gResetLength = std::min(reset.size(), sizeof gReset);
  std::copy_n(reset.data(), gResetLength, gReset);
  gArmed = 1;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  ForEachSignal([&](int sig) { sigaddset(&action.sa_mask, sig); });
  ForEachSignal([&](int sig) {
    // A signal the caller has us ignore stays ignored: it ends nothing.
    struct sigaction current {};
    gInstalled[sig] = ::sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_IGN &&
                      ::sigaction(sig, &action, &gPrevious[sig]) == 0;
  });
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
