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

#include "platform/lang/cp437.h"
#include "platform/term/ncurses/terminal.h"
#include "shell/qxhelp.h"

namespace {

constexpr int kStatusError = 1;  // an error that escaped the program's own report
constexpr int kStatusNoTerminal = 2;
constexpr int kStatusUsage = 2;
constexpr int kStatusInterrupted = 130;
constexpr int kStatusHungUp = 128 + SIGHUP;  // what a shell reports for the signal

constexpr const char* kUsage =
    "Usage: qxhelp [-f FILE] [TOPIC] | --help | --version\n"
    "\n"
    "Full-screen help viewer with a desk calculator, for the terminal.\n"
    "\n"
    "Without arguments: the calling program writes a topic name into QXHELP.TMP in the\n"
    "current directory and runs qxhelp, which reads and deletes that file and shows the\n"
    "topic of QX.HLP (also in the current directory) over the caller's screen. No file or\n"
    "an empty one shows Contents.\n"
    "\n"
    "  TOPIC     show this topic; no QXHELP.TMP is read or deleted\n"
    "  -f FILE   use the help file FILE instead of QX.HLP (with no TOPIC: Contents)\n"
    "\n"
    "The topic DIGITRON opens the calculator instead.\n"
    "\n"
    "Help window:\n"
    "  Up, Down, Left, Right   scroll by one line or column\n"
    "  PgUp, PgDn              scroll by a page\n"
    "  Home, End               first or last column\n"
    "  Ctrl+Home, Ctrl+End     first line or last page\n"
    "  Tab, Shift+Tab          select the next or previous link\n"
    "  Enter                   follow the selected link (or click a link)\n"
    "  O, I, B, T, C           Contents, Index, Back, History, Cancel\n"
    "  Alt+O, Alt+I, Alt+B, Alt+H, Alt+C  the buttons by their highlighted letters\n"
    "  /                       find text in the topic\n"
    "  n or F3, N or Shift+F3  next or previous match, wrapping at the ends\n"
    "  S                       search all topics, then open one at its first match\n"
    "  Y, Ctrl+Insert          copy the topic's text (or a part of it) to the clipboard\n"
    "  Esc                     close the help window and end\n"
    "  Ctrl+C                  end at once, here and in the calculator\n"
    "  Finding: small letters match either case, a capital makes case count.\n"
    "  In the Index and History lists, typing a topic's first letters selects it.\n"
    "\n"
    "Calculator:\n"
    "  0-9 and the decimal key enter a number; + - * / = compute; % per cent\n"
    "  Backspace clears the entry, Esc clears the calculation, Enter is =\n"
    "  Alt+H (the Hide button) ends\n"
    "\n"
    "Exit status: 0 when the window has been closed, 1 after an error the program could\n"
    "not handle, 2 for a wrong command line or when there is no usable terminal, 130\n"
    "after Ctrl+C.\n";

// Help file text may end up in a message: its bytes are shown as their glyphs where the
// locale is UTF-8, else as '?', so that nothing acts on the terminal.
std::string Printable(std::string_view message) {
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0) return qx::lang::Cp437ToUtf8(message);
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
  const qx::shell::CommandLine line =
      qx::shell::ParseCommandLine({argv + 1, static_cast<std::size_t>(argc - 1)});
  switch (line.action) {
    case qx::shell::CommandLine::Action::Help:
      std::fputs(kUsage, stdout);
      return Printed();
    case qx::shell::CommandLine::Action::Version:
      std::printf("qxhelp %s\n", QX_VERSION);
      return Printed();
    case qx::shell::CommandLine::Action::Usage:
      Report(line.problem);
      std::fputs(qx::shell::kUsageLine, stderr);
      return kStatusUsage;
    case qx::shell::CommandLine::Action::Run:
      break;
  }

  qx::shell::Outcome outcome;
  try {
    qx::term::ncurses::Terminal terminal;
    outcome = qx::shell::RunQxHelp(terminal, terminal, line.request);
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
