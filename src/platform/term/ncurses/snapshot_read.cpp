// Reading the caller's screen means running tmux or opening a console device: either can
// fail or be missing, and then the desktop is simply blank. tmux runs without a shell,
// with fixed arguments, and is given a bounded time and output.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/term/ncurses/snapshot.h"

extern char** environ;

namespace qx::term::ncurses {
namespace {

constexpr size_t kMaxCapture = 4 << 20;
constexpr int kCaptureTimeoutMs = 2000;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Output of the child until it closes its end, the limit, or the time is up.
bool ReadAll(int fd, std::string& out) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCaptureTimeoutMs);
  char buffer[8192];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > kMaxCapture) return false;
  }
}

// The pane's terminal and cursor on the first line, then its screen: one run of tmux.
std::optional<std::string> CaptureTmuxPane(const char* pane) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  Fd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  std::string target = pane;
  char* argv[] = {const_cast<char*>("tmux"),          const_cast<char*>("display-message"),
                  const_cast<char*>("-p"),            const_cast<char*>("-t"),
                  target.data(),                      const_cast<char*>("#{pane_tty} #{cursor_x} #{cursor_y}"),
                  const_cast<char*>(";"),             const_cast<char*>("capture-pane"),
                  const_cast<char*>("-p"),            const_cast<char*>("-e"),
                  const_cast<char*>("-N"),            const_cast<char*>("-t"),
                  target.data(),                      nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "tmux", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  writeEnd.Reset();

  std::string out;
  const bool complete = ReadAll(readEnd.Get(), out);
  if (!complete) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

std::optional<std::string> ReadDevice(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return std::nullopt;
  std::string out;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > kMaxCapture) return std::nullopt;
  }
}

// The terminal behind the descriptor. It is /dev/tty, whose own name says nothing, so the
// kernel is asked for the device behind it.
std::optional<unsigned int> TerminalDevice(int ttyFd) {
  unsigned int device = 0;
  if (::ioctl(ttyFd, TIOCGDEV, &device) != 0) return std::nullopt;
  return device;
}

// The virtual console /dev/ttyN behind the descriptor gives "N"; anything else
// (pseudo-terminals, serial lines) gives "".
std::string ConsoleNumber(int ttyFd) {
  constexpr unsigned kConsoleMajor = 4, kLastConsole = 63;
  const std::optional<unsigned int> device = TerminalDevice(ttyFd);
  if (!device || major(*device) != kConsoleMajor || minor(*device) < 1 || minor(*device) > kLastConsole)
    return "";
  return std::to_string(minor(*device));
}

// Whether the pane's terminal is ours: TMUX_PANE may name another pane (set by hand, or
// inherited by a program that runs elsewhere), whose text is not the caller's screen.
bool IsOurTerminal(int ttyFd, const std::string& paneTty) {
  struct stat pane {};
  const std::optional<unsigned int> device = TerminalDevice(ttyFd);
  return device && ::stat(paneTty.c_str(), &pane) == 0 && S_ISCHR(pane.st_mode) &&
         major(pane.st_rdev) == major(*device) && minor(pane.st_rdev) == minor(*device);
}

}  // namespace

std::optional<CallerScreen> ReadCallerScreen(int ttyFd, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const char* pane = std::getenv("TMUX_PANE");
  if (std::getenv("TMUX") != nullptr && pane != nullptr && *pane != '\0') {
    const std::optional<std::string> text = CaptureTmuxPane(pane);
    if (!text) return std::nullopt;
    const std::size_t end = text->find('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::optional<PaneInfo> info = ParsePaneInfo(std::string_view(*text).substr(0, end));
    if (!info || !IsOurTerminal(ttyFd, info->tty)) return std::nullopt;
    return CallerScreen{ParseCapture(std::string_view(*text).substr(end + 1), width, height),
                        std::min(info->cursorX, width - 1), std::min(info->cursorY, height - 1)};
  }
  const std::string console = ConsoleNumber(ttyFd);
  if (console.empty()) return std::nullopt;
  const std::optional<std::string> vcsa = ReadDevice("/dev/vcsa" + console);
  if (!vcsa) return std::nullopt;
  const std::optional<std::string> vcsu = ReadDevice("/dev/vcsu" + console);
  return ParseVcsa(*vcsa, vcsu ? std::optional<std::string_view>(*vcsu) : std::nullopt);
}

}  // namespace qx::term::ncurses
