// Opening and giving back the terminal. /dev/tty rather than the standard streams, so
// that redirected input or output does not matter; newterm rather than initscr, which
// would write to a redirected standard output. The caller's screen is read before the
// alternate screen hides it.
#include <fcntl.h>
#include <langinfo.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/term/ncurses/capability.h"
#include "platform/term/ncurses/emergency_restore.h"
#include "platform/term/ncurses/osc52.h"
#include "platform/term/ncurses/signal_notices.h"
#include "platform/term/ncurses/snapshot.h"
#include "platform/term/ncurses/terminal_impl.h"
#include "platform/term/ncurses/terminal_type.h"

namespace qx::term::ncurses {
namespace {

// Mouse reports (1000) in the SGR encoding (1006), which has no limit on the column; 1002
// (motion) is added while a button is down. Terminals that do not know 1006 send the
// X10 bytes, which the input decoder reads as well.
constexpr std::string_view kMouseOn = "\033[?1000h\033[?1006h";
constexpr std::string_view kMouseOff = "\033[?1002l\033[?1006l\033[?1000l";

// A locale that is not UTF-8 has one character per byte.
InputDecoder::HighBytes HighBytes() {
  InputDecoder::HighBytes high{};
  for (int b = 0x80; b <= 0xFF; ++b) {
    const wint_t c = std::btowc(b);
    high[static_cast<std::size_t>(b - 0x80)] = c == WEOF ? 0 : static_cast<char32_t>(c);
  }
  return high;
}

}  // namespace

void Terminal::Impl::Open() {
  fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw TerminalUnavailable("no terminal");
  if (::tcgetattr(fd, &saved) != 0) throw TerminalUnavailable("no terminal");
  savedValid = true;
  CheckTerminalType(std::getenv("TERM"), fd);

  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) caller = ReadCallerScreen(fd, size.ws_col, size.ws_row);

  // Before curses starts, so that it leaves these signals to us.
  signalNotices = WatchSignals();
  file = ::fdopen(fd, "r+");
  if (file == nullptr) throw TerminalUnavailable("no terminal");
  screen = newterm(nullptr, file, file);
  if (screen == nullptr) throw TerminalUnavailable("the terminal cannot be set up");
  set_term(screen);
  char shiftState = TIOCL_GETSHIFTSTATE;
  console = ::ioctl(fd, TIOCLINUX, &shiftState) == 0;

  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  curs_set(0);

  // NO_COLOR (set and not empty): attributes only, as on a monochrome terminal.
  const bool colour = has_colors() && !NoColourAsked(std::getenv("NO_COLOR"));
  if (colour) start_color();
  mode = colour ? ChooseColourMode(true, COLORS, COLOR_PAIRS) : ColourMode::Mono;
  utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  decoder = InputDecoder(utf8 ? std::nullopt : std::optional(HighBytes()));
  PrepareOutput();

  // Curses' first update is done now, so that it can never wipe a frame of ours later
  // (stdscr is never touched again), and it writes out whatever curses still holds. It
  // must not clear: a first frame of ours clears where it has to, and without an
  // alternate screen the caller's screen is still there, for that frame to be drawn over
  // as a change of it (a clear would push it into the terminal's scrollback).
  clearok(stdscr, FALSE);
  clearok(newscr, FALSE);
  clearok(curscr, FALSE);
  refresh();
  if (RedrawsCallersScreen()) {
    last = caller->cells;
    fullRedraw = false;
  }
  // Where the entry knows mouse reports, as curses would have it.
  mouse = !Capability("kmous").empty();
  if (mouse) WriteRaw(kMouseOn);

  ::tcgetattr(fd, &prog);
  giveBack = std::string(kMouseOff) + "\033[0m" + Capability("cnorm") + Capability("rmkx") +
             Capability("rmcup");
  takeOver = Capability("smcup") + Capability("smkx") + Capability("civis") +
             std::string(mouse ? kMouseOn : "");
  ArmEmergencyRestore(fd, saved, EmergencyGiveBack());
}

std::string Terminal::Impl::EmergencyGiveBack() {
  if (!Capability("smcup").empty()) return giveBack;
  if (!RedrawsCallersScreen()) return caps.sgr0 + caps.rmacs + caps.clear + giveBack;
  return WholeFrame(caller->cells) + CallersCursor() + giveBack;
}

bool Terminal::Impl::RedrawsCallersScreen() const {
  return Capability("smcup").empty() && caller && caller->cells.Width() == COLS &&
         caller->cells.Height() == LINES;
}

void Terminal::Impl::DrawCallersScreen() {
  if (!Capability("smcup").empty()) return;
  if (RedrawsCallersScreen()) {
    // Our last frame is still the one to draw again after a stop.
    const screen::ScreenBuffer ours = last;
    Draw(caller->cells);
    last = ours;
  } else {
    out.clear();
    ResetPen();
    out += caps.clear;
    WriteRaw(out);
  }
}

std::string Terminal::Impl::CallersCursor() const {
  if (!RedrawsCallersScreen()) return "";
  return tiparm(caps.cup.c_str(), caller->cursorY, caller->cursorX);
}

void Terminal::Impl::Suspend() {
  DrawCallersScreen();
  out.clear();
  ResetPen();
  out += CallersCursor();
  WriteRaw(out);
  WriteRaw(giveBack);
  ::tcsetattr(fd, TCSADRAIN, &saved);
  StopAsAsked();
  // The notice of going on is this one.
  TakeNotices();
  Resume();
}

void Terminal::Impl::Resume() {
  ::tcsetattr(fd, TCSADRAIN, &prog);
  WriteRaw(takeOver);
  motionReports = false;
  pen.reset();
  altCharset = false;
  fullRedraw = true;
  if (FollowResize() || last.Width() == 0) return;
  const screen::ScreenBuffer shown = last;  // a whole frame starts by forgetting the last
  Draw(shown);
}

void Terminal::Impl::Close() {
  if (screen != nullptr) {
    if (!pendingClipboard.empty()) {
      WriteRaw(pendingClipboard);
      pendingClipboard.clear();
    }
    DrawCallersScreen();
    // Curses leaves the screen from where it believes the cursor and the attributes are:
    // home and plain, as its only update left them. Make that true again.
    out.clear();
    ResetPen();
    out += tiparm(caps.cup.c_str(), 0, 0);
    WriteRaw(out);
    ::fflush(file);
    WriteRaw(kMouseOff);
    curs_set(1);
    // Curses ends with the cursor on the last row, where the caller's next line would
    // scroll its screen: the cursor goes back where the caller had it.
    const std::string cursor = CallersCursor();
    // The modes stay raw until the late input has been taken, so that none of it is
    // echoed: curses' end leaves them as they are now, and they are restored below.
    def_shell_mode();
    endwin();
    delscreen(screen);
    screen = nullptr;
    WriteRaw(cursor);
    TakeLateInput();
  }
  StopWatchingSignals();
  DisarmEmergencyRestore();
  if (savedValid) ::tcsetattr(fd, TCSANOW, &saved);
  savedValid = false;
  if (file != nullptr) {
    ::fclose(file);
  } else if (fd >= 0) {
    ::close(fd);
  }
  file = nullptr;
  fd = -1;
}

void Terminal::Impl::WriteRaw(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

Terminal::Terminal() : impl_(std::make_unique<Impl>()) { impl_->Open(); }

Terminal::~Terminal() = default;

int Terminal::Width() const { return COLS; }
int Terminal::Height() const { return LINES; }

std::optional<screen::ScreenBuffer> Terminal::Snapshot() {
  if (!impl_->caller) return std::nullopt;
  return impl_->caller->cells;
}

void Terminal::SetClipboard(std::string_view text, lang::Encoding encoding) {
  impl_->pendingClipboard = Osc52(text, encoding);
}

void Terminal::Present(const screen::ScreenBuffer& frame) { impl_->Draw(frame); }

InputEvent Terminal::Next() { return impl_->Read(); }

std::optional<InputEvent> Terminal::Poll() { return impl_->ReadArrived(); }

std::uint64_t Terminal::NowMs() { return ClockMs(); }

bool Terminal::Pending() { return impl_->Pending(); }

}  // namespace qx::term::ncurses
