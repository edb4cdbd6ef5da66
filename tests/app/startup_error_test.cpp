// An error that no procedure handles ends the program: its message in a message box,
// files closed, status 1 and the message for standard error.
#include <filesystem>
#include <string>

#include "app/app_fixture.h"

namespace qx::test {
namespace {

TEST_F(AppTest, UntrappedErrorEndsWithStatusOneAndItsMessage) {
  WriteFile("QX.HLP", ".TOPIC:\r\nContents\r\nThe contents topic.\r\n");
  // A hand-off "file" that cannot be opened as one.
  std::filesystem::create_directory(Dir() / "QXHELP.TMP");
  std::string screen;
  vt.Checkpoint([&] { screen = vt.Text(); }).Key(term::key::Enter);
  const shell::Outcome outcome = Run();
  EXPECT_EQ(outcome.status, 1);
  ASSERT_FALSE(outcome.message.empty());
  EXPECT_TRUE(Shows(screen, outcome.message)) << "the message box shows the message";
  EXPECT_TRUE(Shows(screen, "qxhelp")) << "under the program's name";
  EXPECT_FALSE(Shows(screen, "Help: Contents")) << "the help window never opened";
  EXPECT_TRUE(std::filesystem::is_directory(Dir() / "QXHELP.TMP"));
  EXPECT_FALSE(AnyFileOpen()) << "the help file is closed too";
}

TEST_F(AppTest, NextRunStartsFromScratchAfterAnUntrappedError) {
  WriteFile("QX.HLP", ".TOPIC:\r\nContents\r\nThe contents topic.\r\n");
  std::filesystem::create_directory(Dir() / "QXHELP.TMP");
  vt.Key(term::key::Enter);
  ASSERT_EQ(Run().status, 1);
  std::filesystem::remove(Dir() / "QXHELP.TMP");
  vt = term::VirtualTerminal(80, 25);
  bool shown = false;
  vt.Checkpoint([&] { shown = ShowsText("Help: Contents"); }).Key(term::key::Escape);
  const shell::Outcome outcome = Run();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, "");
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace qx::test
