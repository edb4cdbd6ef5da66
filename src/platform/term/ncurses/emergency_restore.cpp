#include "platform/term/ncurses/emergency_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace qx::term::ncurses {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
constexpr size_t kSignalCount = std::size(kSignals);

// Written once before the handlers are installed, only read afterwards.
int gFd = -1;
termios gSaved;
char gReset[512];
size_t gResetLength = 0;
struct sigaction gPrevious[kSignalCount];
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
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

void DisarmEmergencyRestore() {
  if (!gArmed) return;
  gArmed = 0;
  for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
}

}  // namespace qx::term::ncurses
