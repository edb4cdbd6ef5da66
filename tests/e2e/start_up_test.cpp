// Start-up over the caller's screen and the way out: the caller's text stays visible
// around the window while it is open and is back, whole, when the program has ended.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

std::string CallerRow(int row) {
  std::string s = "caller row " + std::to_string(100 + row).substr(1);
  s.resize(79, '.');
  return s + "|";
}

class StartUpTest : public E2eTest {};

TEST_F(StartUpTest, OpensOverTheCallersScreenAndGivesItBack) {
  pane.CopyExample("QX.HLP");
  std::string caller;
  for (int row = 0; row < 24; ++row) caller += CallerRow(row) + "\n";
  pane.Start({.callerScreen = caller});
  const Screen open = pane.WaitForText("Help: Contents");
  ASSERT_EQ(open.size(), 25u);
  // Above and below the window, the caller's rows are untouched; beside it, their ends.
  for (int row : {0, 1, 23}) EXPECT_EQ(open[row], CallerRow(row)) << row;
  for (int row = 2; row < 22; ++row) EXPECT_EQ(open[row].substr(0, 1), "c") << row;
  EXPECT_EQ(pane.Query("#{alternate_on}"), "1");

  CloseAndExpectNormalEnd();
  const std::string after = TmuxPane::Joined(pane.Capture());
  std::string rows;
  for (int row = 1; row < 24; ++row) rows += CallerRow(row) + "\n";
  EXPECT_NE(after.find(rows), std::string::npos) << after;
  EXPECT_EQ(after.find("Help"), std::string::npos) << "nothing of the window is left";
  EXPECT_EQ(pane.Query("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_flag}"),
            "0 0 0 0");
}

// TMUX_PANE naming a pane other than the program's own: that pane's text is not the
// caller's screen, and the desktop stays blank.
TEST_F(StartUpTest, TheScreenOfAnotherPaneIsNotTheCallers) {
  pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"one topic"}}}));
  pane.Start({.callerScreen = "the caller's own line\n",
              .caller = "cat \"$1\"; other=$(tmux new-window -d -P -F '#{pane_id}' "
                        "\"echo text of another pane; exec sleep 3600\"); "
                        "until tmux capture-pane -p -t \"$other\" | grep -q 'another pane'; "
                        "do sleep 0.02; done; TMUX_PANE=$other exec \"$0\""});
  const Screen open = pane.WaitForText("one topic");
  EXPECT_FALSE(Shows(open, "another pane")) << TmuxPane::Joined(open);
  EXPECT_EQ(open[0].find_first_not_of(' '), std::string::npos) << TmuxPane::Joined(open);
  CloseAndExpectNormalEnd();
}

TEST_F(StartUpTest, EscClosesAtTheFirstPress) {
  pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"one topic"}}}));
  pane.Start();
  pane.WaitForText("one topic");
  CloseAndExpectNormalEnd();
}

}  // namespace
}  // namespace qx::e2e
