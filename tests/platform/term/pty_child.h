#pragma once
// A child process whose controlling terminal is a fresh pseudo-terminal, so that the real
// backend can be driven without a terminal emulator: the test types into the master side,
// reads what the child drew, and the child reports what it saw, one line at a time, on a
// pipe. Waiting is bounded by poll timeouts that only end a test which has already failed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qx::term::testing {

class PtyChild {
 public:
  struct Options {
    const char* term = "xterm-256color";  // nullptr: TERM unset
    int width = 80, height = 25;
    bool controllingTerminal = true;      // false: a process with no terminal at all
  };

  // body runs in the child with the report pipe; the child ends when it returns.
  PtyChild(Options options, const std::function<void(int report)>& body) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slaveName_ = ::ptsname(master_);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.width);
    size.ws_row = static_cast<unsigned short>(options.height);
    ::ioctl(master_, TIOCSWINSZ, &size);
    // Kept open here, so that the terminal's settings can be read after the child ends.
    slave_ = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0 || ::tcgetattr(slave_, &initial_) != 0) return;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipeFds[0]);
      ::close(master_);
      ::close(slave_);
      RunChild(options, body, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    report_ = pipeFds[0];
  }

  ~PtyChild() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    for (int fd : {master_, slave_, report_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  bool Started() const { return pid_ > 0; }

  // Bytes typed on the terminal.
  void Type(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  void Resize(int width, int height) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

  // The child's next report line; nothing when it ended or went quiet too long.
  std::optional<std::string> Report() {
    for (;;) {
      if (const size_t end = reports_.find('\n'); end != std::string::npos) {
        std::string line = reports_.substr(0, end);
        reports_.erase(0, end + 1);
        return line;
      }
      if (!Pump(report_)) return std::nullopt;
    }
  }

  // Reads the terminal output until it holds text; false when it never comes.
  bool OutputReaches(std::string_view text) {
    while (output_.find(text) == std::string::npos) {
      if (!Pump(master_)) return false;
    }
    return true;
  }

  // Everything the child has written to its terminal so far.
  const std::string& Output() const { return output_; }

  // The wait status of the child.
  int Wait() {
    if (!waited_) {
      while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      waited_ = true;
      Drain();
    }
    return status_;
  }

  // What was typed on the terminal and not read: what the caller reads next. Once the
  // child has ended.
  std::string Unread() {
    termios t = Settings();
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(slave_, TCSANOW, &t);
    std::string unread;
    char buffer[4096];
    for (ssize_t n; (n = ::read(slave_, buffer, sizeof buffer)) > 0;) unread.append(buffer, static_cast<size_t>(n));
    return unread;
  }

  // The terminal hangs up, as when its window is closed.
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }

  // The wait status of the child once it has ended, or nothing when it is still running
  // after the time given.
  std::optional<int> WaitAtMost(std::chrono::milliseconds limit) {
    if (!waited_) {
      const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
      pollfd p{pidfd, POLLIN, 0};
      const bool ended = pidfd >= 0 && ::poll(&p, 1, static_cast<int>(limit.count())) == 1;
      if (pidfd >= 0) ::close(pidfd);
      if (!ended) return std::nullopt;
    }
    return Wait();
  }

  // The terminal's settings now, and as they were before the child started.
  termios Settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }
  const termios& Initial() const { return initial_; }

 private:
  static constexpr int kQuietLimitMs = 10000;

  [[noreturn]] void RunChild(const Options& options, const std::function<void(int)>& body,
                             int report) {
    ::setsid();
    if (options.controllingTerminal) {
      const int fd = ::open(slaveName_.c_str(), O_RDWR);
      if (fd < 0 || ::ioctl(fd, TIOCSCTTY, 0) != 0) ::_exit(120);
      ::close(fd);
    }
    // Standard streams stay away from the terminal, as when a caller redirects them.
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    if (options.term != nullptr) {
      ::setenv("TERM", options.term, 1);
    } else {
      ::unsetenv("TERM");
    }
    ::unsetenv("TMUX");
    ::unsetenv("TMUX_PANE");
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    body(report);
    ::_exit(0);
  }

  // Waits for either stream and takes what is there; false on silence or when the
  // stream waited for has ended.
  bool Pump(int wanted) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {reportEnded_ ? -1 : report_, POLLIN, 0}};
    if (wanted == report_ && reportEnded_) return false;
    if (::poll(fds, 2, kQuietLimitMs) <= 0) return false;
    for (const pollfd& p : fds) {
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
      if (n > 0) {
        (p.fd == master_ ? output_ : reports_).append(buffer, static_cast<size_t>(n));
      } else if (p.fd == report_) {
        reportEnded_ = true;
        if (wanted == report_) return false;
      }
    }
    return true;
  }

  void Drain() {
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      output_.append(buffer, static_cast<size_t>(n));
    }
    ::fcntl(master_, F_SETFL, flags);
  }

  int master_ = -1, slave_ = -1, report_ = -1;
  std::string slaveName_;
  termios initial_{};
  pid_t pid_ = -1;
  int status_ = 0;
  bool waited_ = false;
  bool reportEnded_ = false;
  std::string output_, reports_;
};

// Writes one report line from the child.
inline void Say(int report, const std::string& line) {
  const std::string text = line + "\n";
  const ssize_t ignored = ::write(report, text.data(), text.size());
  (void)ignored;
}

}  // namespace qx::term::testing
