/*
 * Runs a program as the child of a pseudo-terminal and times what it writes. The constructor
 * forks, and from then on WaitUntil and Finish pull output through ReadOnce, which stamps
 * lastByte_, adds to bytes_ and feeds the screen model that the tests look at. Memory and
 * processor time come from /proc and so must be read before Finish reaps the child; reaped_ keeps
 * the destructor from killing or waiting for a pid that is already gone.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace qx::bench {
namespace {

// Variables that would change what the programs do at start: a pager preprocessor, a
// pager history file, tmux's screen capture, options from the user's environment.
constexpr const char* kUnset[] = {"LESSOPEN", "LESSCLOSE", "LESS", "TMUX", "TMUX_PANE",
                                  "INFOPATH", "COLUMNS", "LINES", "TERMINFO"};

// Runs in the forked child and leaves it only through exec or _exit, which skips the exit handlers
// and stream buffers copied from the parent. Codes 126 and 127 follow the shell's use for a failed
// start.
[[noreturn]] void ExecChild(const Launch& launch) {
  for (const char* name : kUnset) unsetenv(name);
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("LESSHISTFILE", "-", 1);
  if (chdir(launch.directory.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  for (const auto& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

std::int64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

PtySession::PtySession(const Launch& launch) : screen_(launch.rows, launch.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(launch.rows);
  size.ws_col = static_cast<unsigned short>(launch.columns);
  start_ = NowNs();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid_ == 0) ExecChild(launch);
  // Nonblocking, so a read with nothing to take returns EAGAIN instead of stalling past the
  // caller's deadline.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  lastByte_ = start_;
}

PtySession::~PtySession() {
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtySession::ReadOnce(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  if (ready < 0 && errno == EINTR) return true;
  // A timeout also returns true: the terminal is still open, and WaitUntil tells by bytes_ whether
  // anything came.
  if (ready <= 0) return true;
  char buffer[65536];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) {
    lastByte_ = NowNs();
    bytes_ += static_cast<std::uint64_t>(got);
    screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  return false;  // EIO: the slave side has closed
}

bool PtySession::WaitUntil(const std::function<bool(const VtScreen&)>& done,
                           std::int64_t quietNs, std::int64_t timeoutNs) {
  const std::int64_t deadline = NowNs() + timeoutNs;
  bool reached = done(screen_);
  for (;;) {
    const std::int64_t now = NowNs();
    if (now >= deadline) return false;
    std::int64_t waitNs = deadline - now;
    if (reached) {
      // The quiet time counts from the last byte, not from the moment the test held: with 60 ms
      // asked and 20 ms gone since that byte, 40 ms are left.
      const std::int64_t quietLeft = lastByte_ + quietNs - now;
      if (quietLeft <= 0) return true;
      waitNs = std::min(waitNs, quietLeft);
    }
    const std::uint64_t before = bytes_;
    // poll takes whole milliseconds; the extra one keeps a rest of 0.4 ms from becoming a zero
    // timeout and a busy loop.
    if (!ReadOnce(static_cast<int>(waitNs / 1'000'000) + 1)) return false;
    if (bytes_ != before) reached = done(screen_);
  }
}

void PtySession::Send(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (errno != EAGAIN && errno != EINTR) throw std::runtime_error("write to terminal failed");
  }
}

long PtySession::PeakResidentKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

std::int64_t PtySession::CpuNs() const {
  // The scheduler's own account, in nanoseconds, rather than the clock ticks of stat.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  std::int64_t ns = -1;
  schedstat >> ns;
  return schedstat ? ns : -1;
}

int PtySession::Finish(const std::string& quit, std::int64_t timeoutNs) {
  Send(quit);
  const std::int64_t deadline = NowNs() + timeoutNs;
  while (!reaped_) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      reaped_ = true;
      break;
    }
    if (NowNs() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      reaped_ = true;
      break;
    }
    // Output is drained while waiting, since a child blocked on a full terminal buffer could not
    // exit.
    if (!ReadOnce(10)) {
      waitpid(pid_, &status_, 0);
      reaped_ = true;
    }
  }
  return status_;
}

}  // namespace qx::bench
