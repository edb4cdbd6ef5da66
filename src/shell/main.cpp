// The process entry: options that need no terminal, then the terminal, the program, and
// the exit status. Messages for standard error are printed only once the terminal has
// been given back, and never carry a control byte.
#include <langinfo.h>
#include <signal.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "platform/screen/cp437.h"
#include "platform/term/ncurses/terminal.h"
#include "shell/qxhelp.h"

namespace {

constexpr int kStatusError = 1;  // an error that escaped the program's own report
constexpr int kStatusNoTerminal = 2;
constexpr int kStatusInterrupted = 130;
constexpr int kStatusHungUp = 128 + SIGHUP;  // what a shell reports for the signal

constexpr const char* kUsage =
    "Usage: qxhelp [--help | --version]\n"
    "\n"
    "Full-screen help viewer with a desk calculator, for the terminal.\n"
    "\n"
    "The calling program writes a topic name into QXHELP.TMP in the current directory\n"
    "and runs qxhelp, which reads and deletes that file and shows the topic of QX.HLP\n"
    "(also in the current directory) over the caller's screen. No file or an empty one\n"
    "shows Contents; the topic DIGITRON opens the calculator instead.\n"
    "\n"
    "Help window:\n"
    "  Up, Down, Left, Right   scroll by one line or column\n"
    "  PgUp, PgDn              scroll by a page\n"
    "  Home, End               first or last column\n"
    "  Ctrl+Home, Ctrl+End     first line or last page\n"
    "  Tab, Shift+Tab          select the next or previous link\n"
    "  Enter                   follow the selected link (or click a link)\n"
    "  O, I, B, T, C           Contents, Index, Back, History, Cancel\n"
    "  Esc                     close the help window and end\n"
    "\n"
    "Calculator:\n"
    "  0-9 and the decimal key enter a number; + - * / = compute; % per cent\n"
    "  Backspace clears the entry, Esc clears the calculation, Enter is =\n"
    "  Alt+H (the Hide button) ends\n"
    "\n"
    "Exit status: 0 when the window has been closed, 1 after an error the program could\n"
    "not handle, 2 when there is no usable terminal, 130 after Ctrl+C.\n";

// Help file text may end up in a message: its bytes are shown as their glyphs where the
// locale is UTF-8, else as '?', so that nothing acts on the terminal.
std::string Printable(std::string_view message) {
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0) return qx::screen::Cp437ToUtf8(message);
  std::string out(message);
  for (char& c : out) {
    if (c < 0x20 || c >= 0x7F) c = '?';
  }
  return out;
}

void Report(std::string_view message) {
  std::fprintf(stderr, "qxhelp: %s\n", Printable(message).c_str());
}

// What an option printed must have reached its file: a full disk or a closed pipe is an
// error, as for any command.
int Printed() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  Report("write error");
  return kStatusError;
}

// Even where the caller has the signal blocked or ignored: without its terminal the
// program has nothing left to do, and its caller learns why it ended.
int EndAsHangUp() {
  std::signal(SIGHUP, SIG_DFL);
  sigset_t hangUp;
  sigemptyset(&hangUp);
  sigaddset(&hangUp, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &hangUp, nullptr);
  std::raise(SIGHUP);
  return kStatusHungUp;
}

}  // namespace

int main(int argc, char** argv) {
  // Only the categories the program uses: characters (what the terminal can show), the
  // decimal character and the collating order. Loading all of them takes longer than
  // reading the first topic.
  for (const int category : {LC_CTYPE, LC_NUMERIC, LC_COLLATE}) std::setlocale(category, "");
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return Printed();
    }
    if (arg == "--version") {
      std::printf("qxhelp %s\n", QX_VERSION);
      return Printed();
    }
  }

  qx::shell::Outcome outcome;
  try {
    qx::term::ncurses::Terminal terminal;
    outcome = qx::shell::RunQxHelp(terminal, terminal);
  } catch (const qx::term::ncurses::TerminalUnavailable& e) {
    Report(e.what());
    return kStatusNoTerminal;
  } catch (const qx::term::ncurses::Interrupted&) {
    return kStatusInterrupted;
  } catch (const qx::term::ncurses::HungUp&) {
    return EndAsHangUp();
  } catch (const std::exception& e) {
    Report(e.what());
    return kStatusError;
  }
  if (outcome.status != 0) Report(outcome.message);
  return outcome.status;
}
