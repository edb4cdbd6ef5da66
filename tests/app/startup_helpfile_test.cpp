// Start-up when QX.HLP is missing or is no help file: start-up goes on after the
// registration's message, and the user sees the messages one after the other.
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "platform/ui/runtime.h"

namespace qx::test {
namespace {

// Scripts the messages ahead of Run() and counts in seen_ those that came up, so a test can tell a
// passed check from one that was not reached.
class StartupHelpFileTest : public AppTest {
 protected:
  // Scripts one checkpoint per expected message, each closed with Enter; each checkpoint
  // also makes sure that the message before it has gone.
  void ExpectMessages(const std::vector<std::string>& messages) {
    // Both strings are captured by copy because the checkpoints run later, inside Run(), when this
    // loop is over. With messages A and B, the first checkpoint finds previous empty and checks
    // only A; the second wants B shown and A gone.
    std::string previous;
    for (const std::string& message : messages) {
      vt.Checkpoint([this, message, previous] {
          EXPECT_TRUE(ShowsText(message)) << message;
          if (!previous.empty()) {
            EXPECT_FALSE(ShowsText(previous)) << previous;
          }
          ++seen_;
        })
          .Key(term::key::Enter);
      previous = message;
    }
  }
  // Compared with the expected count after Run(): the expectations inside a checkpoint that did
  // not run cannot fail by themselves.
  int seen_ = 0;

  std::string NotFound() const {
    return "Help file " + (Dir() / "QX.HLP").string() +
           " not found or invalid, program will proceed but help will be unavailable.";
  }
};

TEST_F(StartupHelpFileTest, MissingHelpFileGivesTwoMessagesInOrder) {
  const std::vector<std::string> messages = {NotFound(), "Help topic 'Contents' not found."};
  ExpectMessages(messages);
  const shell::Outcome outcome = Run();
  EXPECT_EQ(seen_, 2);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(StartupHelpFileTest, MissingHelpFileNamesTheHandedOverTopic) {
  WriteFile("QXHELP.TMP", "Printing\r\n");
  const std::vector<std::string> messages = {NotFound(), "Help topic 'Printing' not found."};
  ExpectMessages(messages);
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(seen_, 2);
  EXPECT_FALSE(Exists("QXHELP.TMP"));
}

TEST_F(StartupHelpFileTest, FileWithoutTopicsIsNoHelpFile) {
  // The file exists and even has a .topic: line, yet it must be refused. The second message then
  // differs from that of a missing file: it complains of the registration, not of the topic.
  WriteFile("QX.HLP", "Some text\r\nbut no header line\r\n.topic:\r\nContents\r\n");
  const std::vector<std::string> messages = {
      "QX.HLP is not a valid Help file.",
      "You must call the HelpRegister procedure before calling HelpShowTopic."};
  ExpectMessages(messages);
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(seen_, 2);
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(StartupHelpFileTest, CalculatorWorksWithoutHelpFile) {
  WriteFile("QXHELP.TMP", "DIGITRON\r\n");
  // One message only: DIGITRON brings up the calculator, so no complaint about a missing topic may
  // follow.
  ExpectMessages({NotFound()});
  bool calculator = false;
  vt.Checkpoint([&] {
      ui::Runtime& rt = ui::Runtime::Current();
      calculator = rt.IsLoaded("frmCalc") && rt.Touch("frmCalc").Visible();
      EXPECT_FALSE(ShowsText(NotFound()));
    })
      .Type("12+3=")
      .Checkpoint([&] {
        EXPECT_EQ(ui::Runtime::Current().Touch("frmCalc").Find("lblReadout").Caption(), "15");
      })
      .Alt('h');
  const shell::Outcome outcome = Run();
  EXPECT_EQ(seen_, 1);
  // seen_ does not count the calculator's own checkpoints, so this flag also shows that the first
  // of them ran.
  EXPECT_TRUE(calculator);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(Exists("QXHELP.TMP"));
}

}  // namespace
}  // namespace qx::test
