// However the program ends, the caller gets its terminal back as it was: the normal
// screen with its own text, no mouse reporting, the cursor keys and the cursor as before,
// the same line modes. The caller sees the exit status the end calls for.
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

constexpr const char* kCallerText = "the caller's own line\n";
// Normal screen, no mouse reporting, normal cursor keys, the cursor shown.
constexpr const char* kModes =
    "#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{mouse_standard_flag} "
    "#{keypad_flag} #{keypad_cursor_flag} #{cursor_flag}";
constexpr const char* kRestored = "0 0 0 0 0 0 1";

struct Ending {
  const char* what;
  std::function<void(TmuxPane&)> end;
  int status;  // as the caller's shell reports it: 128 + the signal for a signal
  std::string stderrLine;
};

// Each ending has a terminal of its own.
class RestoreTest : public E2eTest {};

TEST_F(RestoreTest, EveryEndGivesTheTerminalBack) {
  const auto signal = [](int s) { return [s](TmuxPane& p) { p.Signal(s); }; };
  const Ending endings[] = {
      {"Esc", [](TmuxPane& p) { p.Keys({"Escape"}); }, 0, ""},
      {"Ctrl+C", [](TmuxPane& p) { p.Keys({"C-c"}); }, 130, ""},
      {"SIGTERM", signal(SIGTERM), 128 + SIGTERM, ""},
      {"SIGHUP", signal(SIGHUP), 128 + SIGHUP, ""},
      {"SIGINT", signal(SIGINT), 128 + SIGINT, ""},
      {"SIGQUIT", signal(SIGQUIT), 128 + SIGQUIT, ""},
      {"a crash signal", signal(SIGSEGV), 128 + SIGSEGV, ""},
      {"a signal of no terminal's business", signal(SIGUSR1), 128 + SIGUSR1, ""},
      {"an untrapped error, its message closed by Enter",
       [](TmuxPane& p) { p.Keys({"Enter"}); },
       1, "qxhelp: Path/File access error"},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    TmuxPane terminal;
    terminal.WriteFile("QX.HLP", HelpFile({{"Contents", {"some help"}}}));
    const bool error = !e.stderrLine.empty();
    if (error) std::filesystem::create_directory(terminal.Dir() / "QXHELP.TMP");
    terminal.Start({.callerScreen = kCallerText, .callerContinues = true});
    terminal.WaitForText(error ? "Path/File access error" : "some help");
    e.end(terminal);
    const std::string report = "caller: status " + std::to_string(e.status) + ", tty same";
    const Screen after = terminal.WaitFor([](const Screen& s) { return Shows(s, "caller: status"); },
                                      "the caller back");
    EXPECT_TRUE(Shows(after, report)) << TmuxPane::Joined(after);
    EXPECT_EQ(RowOf(after, "the caller's own line"), 0) << TmuxPane::Joined(after);
    EXPECT_FALSE(Shows(after, "Help")) << "nothing of the window is left";
    if (error) {
      EXPECT_EQ(RowOf(after, e.stderrLine), 1) << "printed after the terminal was given back";
    }
    EXPECT_EQ(terminal.Query(kModes), kRestored);
  }
}

// A caller with job control: while the program is stopped it has the terminal (in the
// modes it had before), then it puts the program back in the foreground.
constexpr const char* kJobControl =
    "set -m; modes=$(stty -g); cat \"$1\"; \"$0\"; tty=same; "
    "[ \"$modes\" = \"$(stty -g)\" ] || tty=changed; stty \"$modes\"; "
    "echo \"caller: stopped, tty $tty\"; read go; fg >/dev/null; "
    "echo \"caller: status $?\"; exec sleep 3600";

// Stopped from outside and put back in the foreground: by SIGTSTP, which the program
// answers by giving the terminal back first, and by SIGSTOP, which it cannot see coming.
// Either way it goes on in its own modes with the whole window drawn again.
TEST_F(RestoreTest, StopAndContinue) {
  const struct {
    int signal;
    const char* tty;  // as the caller finds it while the program is stopped
  } cases[] = {{SIGTSTP, "same"}, {SIGSTOP, "changed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    TmuxPane terminal;
    Lines contents = {"see " + Link("Other")};
    for (int i = 2; i <= 12; ++i) contents.push_back("line " + std::to_string(i));
    terminal.WriteFile("QX.HLP", HelpFile({{"Contents", contents}, {"Other", {"the other topic"}}}));
    terminal.Start({.callerScreen = kCallerText, .caller = kJobControl});
    terminal.WaitForText("line 12");
    terminal.Signal(c.signal);
    const Screen stopped = terminal.WaitForText("caller: stopped");
    EXPECT_TRUE(Shows(stopped, std::string("caller: stopped, tty ") + c.tty)) << TmuxPane::Joined(stopped);
    if (c.signal == SIGTSTP) {
      EXPECT_EQ(RowOf(stopped, "the caller's own line"), 0) << TmuxPane::Joined(stopped);
      EXPECT_FALSE(Shows(stopped, "Help")) << TmuxPane::Joined(stopped);
      EXPECT_EQ(terminal.Query(kModes), kRestored);
    }
    terminal.Keys({"Enter"});
    terminal.WaitFor(
        [](const Screen& s) {
          return Shows(s, "Help: Contents") && Shows(s, "see ") && Shows(s, "line 12") &&
                 !Shows(s, "caller:");
        },
        "the whole window again");
    EXPECT_EQ(terminal.Query("#{alternate_on} #{mouse_standard_flag} #{cursor_flag}"), "1 1 0");
    // Keys come one by one, unechoed: the modes are the program's again.
    terminal.Keys({"Tab"});
    terminal.Keys({"Enter"});
    terminal.WaitForText("the other topic");
    terminal.Keys({"Escape"});
    const Screen after = terminal.WaitForText("caller: status");
    EXPECT_TRUE(Shows(after, "caller: status 0")) << TmuxPane::Joined(after);
    EXPECT_EQ(terminal.Query(kModes), kRestored);
  }
}

// Terminals without an alternate screen keep whatever was drawn last: the caller's screen
// is drawn back over the window before the program leaves, unscrolled, with the cursor
// where the caller left it, so that its next output lands where it would have; a signal
// that ends the program does the same. ansi.sys has no scrolling region, no insert or
// delete line and no index either.
TEST_F(RestoreTest, WithoutAnAlternateScreenTheCallersScreenComesBackAsItWas) {
  const auto signal = [](int s) { return [s](TmuxPane& p) { p.Signal(s); }; };
  const Ending endings[] = {
      {"Esc", [](TmuxPane& p) { p.Keys({"Escape"}); }, 0, ""},
      {"SIGTERM", signal(SIGTERM), 128 + SIGTERM, ""},
      {"a crash signal", signal(SIGSEGV), 128 + SIGSEGV, ""},
      {"a signal of no terminal's business", signal(SIGUSR1), 128 + SIGUSR1, ""},
  };
  for (const char* term : {"vt100", "ansi", "linux", "ansi.sys"}) {
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::string(term) + ", " + e.what);
      TmuxPane terminal;
      terminal.WriteFile("QX.HLP", HelpFile({{"Contents", {"some help"}}}));
      std::string caller;
      for (int row = 0; row < 20; ++row) caller += "caller row " + std::to_string(row) + "\n";
      caller += "prompt> ";
      terminal.Start({.term = term, .callerScreen = caller, .callerContinues = true});
      terminal.WaitForText("some help");
      e.end(terminal);
      const Screen after =
          terminal.WaitFor([](const Screen& s) { return Shows(s, "caller: status"); }, "the caller back");
      for (int row = 0; row < 20; ++row)
        EXPECT_EQ(after[static_cast<std::size_t>(row)], "caller row " + std::to_string(row))
            << TmuxPane::Joined(after);
      // The caller's next output goes on from its prompt (the shell may first say what
      // ended the program).
      EXPECT_EQ(after[20].rfind("prompt> ", 0), 0u) << TmuxPane::Joined(after);
      EXPECT_TRUE(Shows(after, "caller: status " + std::to_string(e.status) + ", tty same"))
          << TmuxPane::Joined(after);
      EXPECT_FALSE(Shows(after, "Help")) << TmuxPane::Joined(after);
      EXPECT_EQ(terminal.Query("#{history_size}"), "0") << "nothing scrolled away";
    }
  }
}

}  // namespace
}  // namespace qx::e2e
