#include "e2e/tmux_driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/lang/utf8.h"

namespace qx::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPoll{25};
// A screen counts as drawn once it has stayed the same this long.
constexpr std::chrono::milliseconds kSettled{100};

std::string Hex(unsigned char c) {
  constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[c >> 4], kDigits[c & 15]};
}

// Cells, not bytes: the screen is UTF-8, and a wide character takes two cells.
int Cells(std::string_view utf8) { return lang::utf8::Columns(utf8); }

}  // namespace

TmuxPane::TmuxPane() {
  static std::atomic<int> counter{0};
  socket_ = "qxe2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

TmuxPane::~TmuxPane() {
  if (started_) {
    // The server leaves its socket behind.
    const std::string socket = Query("#{socket_path}");
    Tmux({"kill-server"});
    if (!socket.empty()) ::unlink(socket.c_str());
  }
}

void TmuxPane::CopyExample(const std::string& name) const {
  fs::copy_file(fs::path(QX_EXAMPLES) / name, work_.PathOf(name), fs::copy_options::overwrite_existing);
}

void TmuxPane::Start(const PaneOptions& options) {
  // No status line: the pane is the whole window. What the program puts on the
  // clipboard (OSC 52) becomes a buffer.
  own_.Write("tmux.conf", "set -g remain-on-exit on\n"
                          "set -g status off\n"
                          "set -g set-clipboard on\n"
                          "set -g default-terminal " + options.term + "\n");
  std::vector<std::string> args = {"-f", own_.PathOf("tmux.conf").string(), "new-session", "-d",
                                   "-x", std::to_string(options.width), "-y",
                                   std::to_string(options.height), "-c", work_.Path().string()};
  for (const std::string& setting : options.environment) {
    args.emplace_back("-e");
    args.push_back(setting);
  }
  args.emplace_back("--");
  if (!options.program.empty()) {
    args.insert(args.end(), options.program.begin(), options.program.end());
  } else if (options.callerScreen.empty() && !options.callerContinues && options.caller.empty()) {
    args.push_back(QX_BINARY);
  } else {
    // The caller prints its screen and hands the terminal over, as an application that
    // starts the program does, and may take it back afterwards.
    own_.Write("caller.txt", options.callerScreen);
    const std::string script =
        !options.caller.empty() ? options.caller
        : options.callerContinues
            ? "modes=$(stty -g); cat \"$1\"; \"$0\"; status=$?; tty=same; "
              "[ \"$modes\" = \"$(stty -g)\" ] || tty=changed; "
              "echo \"caller: status $status, tty $tty\"; exec sleep 3600"
            : "cat \"$1\" && exec \"$0\"";
    for (const std::string& a : {std::string("/bin/sh"), std::string("-c"), script, std::string(QX_BINARY)})
      args.push_back(a);
    args.push_back(own_.PathOf("caller.txt").string());
  }
  TmuxOk(args);
  started_ = true;
}

void TmuxPane::Keys(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) TmuxOk({"send-keys", "-t", "=0:0.0", std::string(name)});
}

void TmuxPane::Type(std::string_view text) { TmuxOk({"send-keys", "-t", "=0:0.0", "-l", std::string(text)}); }

void TmuxPane::Send(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "=0:0.0", "-H"};
  for (char c : bytes) args.push_back(Hex(static_cast<unsigned char>(c)));
  TmuxOk(args);
}

void TmuxPane::Click(int x, int y) {
  // As the program asked the terminal for: SGR reports where it turned them on.
  if (Query("#{mouse_sgr_flag}") == "1") {
    // SGR reports, 1-based: press and release.
    const std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    Type("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
    return;
  }
  // X10 reports: button, column and row offset by 32 (and by 1 for the cell).
  std::string reports;
  for (int button : {0, 3}) {
    reports += "\x1b[M";
    for (int v : {32 + button, 33 + x, 33 + y}) reports += static_cast<char>(v);
  }
  Send(reports);
}

void TmuxPane::Resize(int width, int height) {
  TmuxOk({"resize-window", "-t", "=0:0", "-x", std::to_string(width), "-y", std::to_string(height)});
}

void TmuxPane::Signal(int signal) {
  const int pane = std::atoi(Query("#{pane_pid}").c_str());
  ASSERT_GT(pane, 0);
  // The program is the pane's process, or a child of the caller that is.
  int pid = pane;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pidText, comm, state;
    int parent = 0;
    if (stat >> pidText >> comm >> state >> parent && parent == pane && comm == "(qxhelp)") {
      pid = std::atoi(pidText.c_str());
    }
  }
  ASSERT_EQ(::kill(pid, signal), 0) << std::strerror(errno);
}

std::vector<std::string> TmuxPane::Capture(bool escapes, bool history) const {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", "=0:0.0"};
  if (escapes) args.emplace_back("-e");
  if (history) {
    args.emplace_back("-S");
    args.emplace_back("-");
  }
  const Result r = Tmux(args);
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < r.out.size()) {
    const std::size_t end = r.out.find('\n', start);
    rows.push_back(r.out.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

std::vector<std::string> TmuxPane::WaitFor(
    const std::function<bool(const std::vector<std::string>&)>& done, const std::string& what,
    bool escapes) const {
  const auto deadline = Clock::now() + kTimeout;
  std::vector<std::string> screen = Capture(escapes), last;
  auto since = Clock::now();
  for (;;) {
    if (screen != last) {
      last = screen;
      since = Clock::now();
    } else if (Clock::now() - since >= kSettled && done(screen)) {
      return screen;
    }
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "timed out waiting for " << what << "; the screen:\n" << Joined(screen);
      return screen;
    }
    std::this_thread::sleep_for(kPoll);
    screen = Capture(escapes);
  }
}

std::vector<std::string> TmuxPane::WaitForText(std::string_view text) const {
  const std::string wanted(text);
  return WaitFor([&](const std::vector<std::string>& s) { return Shows(s, wanted); }, "\"" + wanted + "\"");
}

std::optional<int> TmuxPane::WaitForExit() const {
  // The pane counts as dead when its terminal closes, which may come before tmux has
  // collected the exit status: wait for one or the other to be known.
  const auto deadline = Clock::now() + kTimeout;
  for (;;) {
    const std::string state = Query("#{pane_dead}/#{pane_dead_status}/#{pane_dead_signal}");
    const std::size_t a = state.find('/'), b = state.find('/', a + 1);
    const std::string dead = state.substr(0, a), status = state.substr(a + 1, b - a - 1),
                      signal = state.substr(b + 1);
    if (dead == "1" && !status.empty()) return std::atoi(status.c_str());
    if (dead == "1" && !signal.empty()) {
      ADD_FAILURE() << "ended by signal " << signal << "; the screen:\n" << Joined(Capture());
      return std::nullopt;
    }
    // When the pane's terminal closes, tmux has its utmp helper remove the entry and waits
    // for it, and a SIGCHLD for the pane arriving just then is lost: the program stays a
    // zombie that the server never collects. Another SIGCHLD makes it collect every child.
    if (dead == "1") ::kill(std::atoi(Query("#{pid}").c_str()), SIGCHLD);
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end; the screen:\n" << Joined(Capture());
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

std::string TmuxPane::Query(std::string_view format) const {
  std::string out = Tmux({"display-message", "-p", "-t", "=0:0.0", std::string(format)}).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::pair<int, int> TmuxPane::Cursor() const {
  const std::string at = Query("#{cursor_x},#{cursor_y}");
  const std::size_t comma = at.find(',');
  if (comma == std::string::npos) return {-1, -1};
  return {std::atoi(at.c_str()), std::atoi(at.c_str() + comma + 1)};
}

std::optional<std::string> TmuxPane::PasteBuffer() const {
  Result r = Tmux({"show-buffer"});
  if (r.status != 0) return std::nullopt;
  return std::move(r.out);
}

std::string TmuxPane::CharAt(const std::vector<std::string>& screen, int x, int y) {
  if (y < 0 || y >= static_cast<int>(screen.size())) return "";
  const std::string& row = screen[static_cast<std::size_t>(y)];
  int cell = 0;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t next = i;
    const int width = lang::utf8::Width(lang::utf8::Next(row, next));
    if (width > 0 && x >= cell && x < cell + width) return row.substr(i, next - i);
    cell += width;
    i = next;
  }
  return "";
}

std::optional<std::pair<int, int>> TmuxPane::Find(const std::vector<std::string>& screen,
                                                  std::string_view text) {
  for (std::size_t y = 0; y < screen.size(); ++y) {
    const std::size_t at = screen[y].find(text);
    if (at != std::string::npos) {
      return std::make_pair(Cells(std::string_view(screen[y]).substr(0, at)), static_cast<int>(y));
    }
  }
  return std::nullopt;
}

std::string TmuxPane::Joined(const std::vector<std::string>& screen) {
  std::string s;
  for (const std::string& row : screen) s += row + "\n";
  return s;
}

TmuxPane::Result TmuxPane::Tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {"tmux", "-u", "-L", socket_});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  Result result;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return result;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::setenv("LANG", "C.UTF-8", 1);
    // For a sanitizer build of the program: what the terminal's libraries keep is theirs.
    // The slow unwinder sees through the library that curses loads and unloads again.
    const std::string suppressions =
        "suppressions=" + (fs::path(__FILE__).parent_path() / "lsan.supp").string();
    ::setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
    ::setenv("ASAN_OPTIONS", "fast_unwind_on_malloc=0", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("TMUX");
    ::unsetenv("TMUX_PANE");
    ::execvp("tmux", argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // The server that the first command starts leaves our pipe; the output ends when the
  // client does.
  char buffer[8192];
  const auto deadline = Clock::now() + kTimeout;
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      ADD_FAILURE() << "tmux " << args[4] << " did not answer";
      ::kill(child, SIGKILL);
      break;
    }
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void TmuxPane::TmuxOk(std::vector<std::string> args) const {
  const std::string command = args.front();
  const Result r = Tmux(std::move(args));
  EXPECT_EQ(r.status, 0) << "tmux " << command << ": " << r.out;
}

}  // namespace qx::e2e
