// Terminfo strings as the backend sends them: padding, a delay that only tputs knows how
// to wait for, never reaches the terminal as text, neither in a frame nor in the reset
// written when a signal ends the program.
#include "platform/term/ncurses/capability.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/term/ncurses/terminal.h"
#include "platform/term/pty_child.h"
#include "support/temp_dir.h"

namespace qx::term::ncurses {
namespace {

using testing::PtyChild;
using testing::Say;

TEST(TerminalCapabilities, PaddingIsTakenOut) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\033[H\033[J$<50>", "\033[H\033[J"},
      {"\033[%i%p1%d;%p2%dH$<5>", "\033[%i%p1%d;%p2%dH"},
      {"\033[m\017$<2>", "\033[m\017"},
      {"a$<5*>b$<1.5/>c$<.5*/>d", "abcd"},
      {"$<5>$<5>", ""},
      // Not padding: kept as it is.
      {"$<x>", "$<x>"},
      {"$<>", "$<>"},
      {"$<5", "$<5"},
      {"$5>", "$5>"},
      {"a$", "a$"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Unpadded(c.in), c.out) << c.in;
}

TEST(TerminalCapabilities, AnEntryWithPaddingDrawsAndRestoresWithoutIt) {
  const support::TempDir dir;
  // Strings the frame and the signal's reset use, each with padding.
  dir.Write("padded.src",
            "qx-padded|strings with padding,\n"
            "\tcup=\\E[%i%p1%d;%p2%dH$<5>, clear=\\E[H\\E[2J$<50>, sgr0=\\E[m$<2>,\n"
            "\tcnorm=\\E[?25h$<5>, rmkx=\\E[?1l\\E>$<3>, rmcup=\\E[?1049l$<20/>,\n"
            "\tuse=xterm-256color,\n");
  const std::string compile = "tic -o '" + dir.PathOf("db").string() + "' '" +
                              dir.PathOf("padded.src").string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  const std::string database = dir.PathOf("db").string();

  PtyChild child({"qx-padded"}, [&database](int report) {
    ::setenv("TERMINFO", database.c_str(), 1);
    Terminal terminal;
    screen::ScreenBuffer frame(80, 25);
    frame.At(10, 5).ch = 'A';
    terminal.Present(frame);
    Say(report, "open");
    std::raise(SIGHUP);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "open");
  const int status = child.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
  const std::string& out = child.Output();
  EXPECT_NE(out.find("\033[6;11HA"), std::string::npos) << ::testing::PrintToString(out);
  EXPECT_NE(out.find("\033[?25h\033[?1l\033>\033[?1049l"), std::string::npos) << ::testing::PrintToString(out);
  EXPECT_EQ(out.find("$<"), std::string::npos) << ::testing::PrintToString(out);
}

}  // namespace
}  // namespace qx::term::ncurses
