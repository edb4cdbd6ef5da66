// Terminals of other sizes: a 24-row terminal shows the whole window, a terminal
// resized while the window is open is redrawn whole, with nothing of the old frame left,
// and a very wide one has the mouse in every column.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

constexpr int kWindowRows = 20;

class TerminalSizeTest : public E2eTest {
 protected:
  void SetUp() override {
    pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"first line", "see " + Link("Other"), "last line"}},
                                       {"Other", {"the other topic"}}}));
  }

  // The window drawn once, whole, from its title row down to its bottom frame.
  static void ExpectWholeWindow(const Screen& screen, const std::string& title) {
    int titles = 0;
    for (const std::string& row : screen) titles += row.find("Help: ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(titles, 1) << TmuxPane::Joined(screen);
    const int top = RowOf(screen, title);
    ASSERT_GE(top, 0) << TmuxPane::Joined(screen);
    const int bottom = top + kWindowRows - 1;
    ASSERT_LT(bottom, static_cast<int>(screen.size())) << TmuxPane::Joined(screen);
    EXPECT_NE(screen[static_cast<std::size_t>(bottom)].find("\u2514\u2500"), std::string::npos)
        << TmuxPane::Joined(screen);
    for (int row = bottom + 2; row < static_cast<int>(screen.size()); ++row)
      EXPECT_EQ(screen[static_cast<std::size_t>(row)].find_first_not_of(' '), std::string::npos)
          << "row " << row << " below the window and its shadow\n" << TmuxPane::Joined(screen);
  }
};

TEST_F(TerminalSizeTest, TwentyFourRowsShowTheWholeWindow) {
  pane.Start({.height = 24});
  const Screen screen = pane.WaitForText("Help: Contents");
  ASSERT_EQ(screen.size(), 24u);
  ExpectWholeWindow(screen, "Help: Contents");
  EXPECT_TRUE(Shows(screen, "last line"));
  pane.Keys({"Tab", "Enter"});
  pane.WaitForText("the other topic");
  CloseAndExpectNormalEnd();
}

// The window centres itself again on every size; on one too small for it, it is centred
// all the same, its edges beyond the screen's.
TEST_F(TerminalSizeTest, ResizedWhileOpenIsRedrawnCentredAndKeepsWorking) {
  constexpr int kWindowColumns = 77;
  pane.Start();
  pane.WaitForText("Help: Contents");

  pane.Resize(100, 30);
  Screen screen = pane.WaitFor([](const Screen& s) { return s.size() == 30 && Shows(s, "last line"); },
                               "the window on 100 by 30");
  ExpectWholeWindow(screen, "Help: Contents");
  EXPECT_EQ(RowOf(screen, "Help: Contents"), (30 - kWindowRows) / 2) << TmuxPane::Joined(screen);
  EXPECT_EQ(TmuxPane::Find(screen, "\u250c")->first, (100 - kWindowColumns) / 2) << TmuxPane::Joined(screen);

  // Centred on 60 by 18, the window loses its title row and its first 8 columns: the
  // text shows from its third column on.
  pane.Resize(60, 18);
  screen = pane.WaitFor(
      [](const Screen& s) { return s.size() == 18 && RowOf(s, "ine") == 3 && !Shows(s, "Help: "); },
      "the window on 60 by 18, centred");
  EXPECT_EQ(RowOf(screen, "her\u25ba"), 4) << TmuxPane::Joined(screen);
  pane.Keys({"Tab", "Enter"});
  pane.WaitForText("er topic");

  pane.Resize(80, 25);
  screen = pane.WaitFor([](const Screen& s) { return s.size() == 25 && Shows(s, "Help: Other"); },
                        "the window on 80 by 25 again");
  ExpectWholeWindow(screen, "Help: Other");
  EXPECT_EQ(RowOf(screen, "Help: Other"), (25 - kWindowRows) / 2) << TmuxPane::Joined(screen);
  CloseAndExpectNormalEnd();
}

// The mouse reaches every column: beyond 223 only SGR reports can say where it is.
TEST_F(TerminalSizeTest, TheMouseWorksBeyondColumn223) {
  pane.WriteFile("QX.HLP", HelpFile({{"Contents", {std::string(30, ' ') + Link("Other")}},
                                     {"Other", {"the other topic"}}}));
  pane.Start({.width = 500, .height = 25});
  const Screen screen = pane.WaitForText("Help: Contents");
  EXPECT_EQ(pane.Query("#{mouse_sgr_flag}"), "1");
  const auto link = TmuxPane::Find(screen, "Other");
  ASSERT_TRUE(link);
  ASSERT_GT(link->first, 223);
  pane.Click(link->first + 1, link->second);
  pane.WaitForText("Help: Other");
  CloseAndExpectNormalEnd();
}

}  // namespace
}  // namespace qx::e2e
