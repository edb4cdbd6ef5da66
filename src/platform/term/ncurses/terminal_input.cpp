// Input: curses decodes what its terminfo entry knows (and the alternates bound at
// start); Esc, Alt+key, typed characters and the bound sequences are decoded by us.
// curses is only asked for what is there; the waiting is ours, on the terminal and on
// the resize notices together.
#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/term/ncurses/key_decoder.h"
#include "platform/term/ncurses/resize_signal.h"
#include "platform/term/ncurses/terminal_impl.h"

namespace qx::term::ncurses {
namespace {

constexpr wint_t kCtrlC = 3;
constexpr wint_t kEscape = 27;

std::uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string Bound(wint_t code) {
  std::unique_ptr<char, decltype(&std::free)> s(keybound(static_cast<int>(code), 0), &std::free);
  return s ? std::string(s.get()) : std::string();
}

}  // namespace

InputEvent Terminal::Impl::Read() {
  for (;;) {
    if (!queued.empty()) {
      InputEvent e = queued.front();
      queued.pop_front();
      return e;
    }
    wint_t value = 0;
    nodelay(stdscr, TRUE);
    const int result = wget_wch(stdscr, &value);
    nodelay(stdscr, FALSE);
    if (result == ERR) {
      WaitForInput();
      continue;
    }
    if (std::optional<InputEvent> e = DecodeInput(result, value)) return *e;
  }
}

void Terminal::Impl::WaitForInput() {
  pollfd fds[2] = {{fd, POLLIN, 0}, {resizeNotices, POLLIN, 0}};
  if (poll(fds, 2, -1) < 0) return;  // a signal: look again
  if (fds[1].revents & POLLIN) DrainResizeNotices();
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN)) {
    throw std::runtime_error("lost the terminal");
  }
}

std::optional<InputEvent> Terminal::Impl::DecodeInput(int result, wint_t value) {
  if (result == KEY_CODE_YES) {
    if (value == KEY_RESIZE) {
      // Curses has resized its screens and will clear the terminal at its next update:
      // let that happen now, in plain attributes, before the next frame is drawn whole.
      out.clear();
      ResetPen();
      WriteRaw(out);
      refresh();
      fullRedraw = true;
      return ResizeEvent{COLS, LINES};
    }
    if (value == KEY_MOUSE) {
      ReadMouse();
      return std::nullopt;
    }
    std::optional<KeyEvent> k = DecodeFunctionKey(static_cast<int>(value), Bound(value));
    if (k && k->shift == 0) k->shift = ConsoleShift();
    if (k) return *k;
    return std::nullopt;
  }
  if (value == kCtrlC) throw Interrupted{};
  std::optional<KeyEvent> k =
      value == kEscape ? ReadAfterEscape() : DecodeChar(static_cast<char32_t>(value));
  if (k) return *k;
  return std::nullopt;
}

int Terminal::Impl::ConsoleShift() const {
  if (!console) return 0;
  char state = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &state) != 0) return 0;
  return ShiftFromConsoleState(static_cast<unsigned char>(state));
}

// After an Esc curses has waited its delay; what belongs to the same key is there now.
std::optional<KeyEvent> Terminal::Impl::ReadAfterEscape() {
  std::u32string rest;
  std::optional<KeyEvent> functionKey;
  bool sawFunctionKey = false, interrupted = false;
  nodelay(stdscr, TRUE);
  while (EscapeWantsMore(rest)) {
    wint_t value = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == ERR) break;
    if (result == KEY_CODE_YES) {
      if (rest.empty() && value != KEY_MOUSE && value != KEY_RESIZE) {
        sawFunctionKey = true;
        functionKey = DecodeFunctionKey(static_cast<int>(value), Bound(value));
        if (functionKey) functionKey->shift |= shift::Alt;
      } else {
        ungetch(static_cast<int>(value));
      }
      break;
    }
    if (value == kCtrlC) {
      interrupted = true;
      break;
    }
    rest += static_cast<char32_t>(value);
  }
  nodelay(stdscr, FALSE);
  if (interrupted) throw Interrupted{};
  if (sawFunctionKey) return functionKey;
  return DecodeAfterEscape(rest);
}

void Terminal::Impl::ReadMouse() {
  // Reports that arrived together are all queued in curses already, and getmouse hands
  // out the newest first.
  std::vector<MEVENT> reports;
  for (MEVENT event{}; getmouse(&event) == OK; event = MEVENT{}) reports.push_back(event);
  const std::uint64_t now = NowMs();
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
    for (const MouseEvent& e : mouse.Decode(it->bstate, it->x, it->y, now)) queued.push_back(e);
  }
  // Motion is reported only while a button is down, so that drags work and a moving
  // pointer costs nothing otherwise. Setting mode 1000 ends mode 1002.
  const bool wanted = mouse.Held() != 0;
  if (wanted != motionReports) {
    WriteRaw(wanted ? "\033[?1002h" : "\033[?1000h");
    motionReports = wanted;
  }
}

}  // namespace qx::term::ncurses
