// Input: read from the terminal by us and decoded by the input decoder, never by curses,
// which would merge mouse reports that arrive together into clicks, ask for the old
// mouse encoding that ends at column 223, and give up on a sequence split between two
// reads. The waiting is ours too, on the terminal, the signal notices and the time a
// begun sequence may take, all at once.
#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/term/ncurses/emergency_restore.h"
#include "platform/term/ncurses/key_decoder.h"
#include "platform/term/ncurses/signal_notices.h"
#include "platform/term/ncurses/terminal_impl.h"

namespace qx::term::ncurses {
namespace {

constexpr std::size_t kReadSize = 4096;

bool IsCtrlC(const KeyEvent& k) { return k.code == 'C' && (k.shift & shift::Ctrl) && k.ch == 0; }

}  // namespace

std::uint64_t ClockMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

InputEvent Terminal::Impl::Read() {
  for (;;) {
    if (std::optional<InputEvent> e = Take()) return *e;
    WaitForInput(-1);
  }
}

std::optional<InputEvent> Terminal::Impl::ReadArrived() {
  if (queued.empty()) WaitForInput(0);
  return Take();
}

std::optional<InputEvent> Terminal::Impl::Take() {
  if (queued.empty()) return std::nullopt;
  InputEvent e = queued.front();
  queued.pop_front();
  if (auto* k = std::get_if<KeyEvent>(&e)) {
    if (IsCtrlC(*k)) throw Interrupted{};
    if (k->ch == 0 && k->shift == 0) k->shift = ConsoleShift();
  }
  return e;
}

// A sequence the decoder has begun is not an event yet: the rest of it is taken a frame
// later. A terminal that has hung up has its end waiting, which the next read finds.
bool Terminal::Impl::Pending() const {
  if (!queued.empty()) return true;
  pollfd waiting{fd, POLLIN, 0};
  return poll(&waiting, 1, 0) > 0 && (waiting.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL));
}

void Terminal::Impl::WaitForInput(int longestMs) {
  const std::optional<std::uint64_t> deadline = decoder.Deadline();
  int timeout = longestMs;
  if (deadline) {
    const std::uint64_t now = ClockMs();
    const int due = *deadline > now ? static_cast<int>(*deadline - now) : 0;
    timeout = timeout < 0 ? due : std::min(timeout, due);
  }
  pollfd fds[2] = {{fd, POLLIN, 0}, {signalNotices, POLLIN, 0}};
  const int ready = poll(fds, 2, timeout);
  if (ready < 0) return;  // a signal: look again
  if (ready == 0) {
    if (deadline && ClockMs() >= *deadline) Queue(decoder.Expire(ClockMs()));
    return;
  }
  if (fds[1].revents & POLLIN) {
    const unsigned notices = TakeNotices();
    if (notices & kStopAsked) {
      Suspend();
    } else if (notices & kContinued) {
      Resume();
    } else if (notices & kResized) {
      FollowResize();
    }
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ReadInput();
}

void Terminal::Impl::ReadInput() {
  char buffer[kReadSize];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input, or an error: the terminal has hung up.
  if (n <= 0) throw HungUp{};
  Queue(decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), ClockMs()));
}

void Terminal::Impl::Queue(const std::vector<InputEvent>& events) {
  const std::uint64_t now = ClockMs();
  for (InputEvent e : events) {
    if (auto* k = std::get_if<KeyEvent>(&e)) k->timeMs = now;
    queued.push_back(e);
  }
  // Motion is reported only while a button is down, so that drags work and a moving
  // pointer costs nothing otherwise. Setting mode 1000 ends mode 1002.
  const bool wanted = decoder.Held() != 0;
  if (mouse && wanted != motionReports) {
    WriteRaw(wanted ? "\033[?1002h" : "\033[?1000h");
    motionReports = wanted;
  }
}

bool Terminal::Impl::FollowResize() {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  if (size.ws_col == COLS && size.ws_row == LINES) return false;
  resizeterm(size.ws_row, size.ws_col);
  fullRedraw = true;
  SetEmergencyReset(EmergencyGiveBack());
  queued.push_back(ResizeEvent{COLS, LINES});
  return true;
}

void Terminal::Impl::TakeLateInput() {
  for (;;) {
    const std::uint64_t now = ClockMs();
    const std::optional<std::uint64_t> due = decoder.RestDue(now);
    if (!due || *due <= now) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(*due - now)) <= 0) return;
    char buffer[kReadSize];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), ClockMs());
  }
}

int Terminal::Impl::ConsoleShift() const {
  if (!console) return 0;
  char state = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &state) != 0) return 0;
  return ShiftFromConsoleState(static_cast<unsigned char>(state));
}

}  // namespace qx::term::ncurses
