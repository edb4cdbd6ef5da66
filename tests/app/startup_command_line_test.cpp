// Start-up with a topic or a help file from the command line: the topic is shown, the
// keyword still opens the calculator, and the hand-off file is neither read nor deleted.
#include <string>

#include "app/app_fixture.h"
#include "platform/ui/runtime.h"

namespace qx::test {
namespace {

// Runs the program with a help file and topic in its request while a hand-off file naming another
// topic lies in the directory. The two help files share the topic Contents but not its text, so
// the text on screen tells which file was opened. Each run checks the screen from a checkpoint and
// afterwards that the hand-off file still has its bytes.
constexpr std::string_view kHelpFile =
    ".TOPIC:\r\nContents\r\nThe contents topic.\r\n"
    ".TOPIC:\r\nIndex\r\nThe index topic.\r\n";
constexpr std::string_view kOtherFile =
    ".TOPIC:\r\nContents\r\nAnother file's contents.\r\n"
    ".TOPIC:\r\nPrinting\r\nHow to print.\r\n";

// Touch is called only for a loaded form; one that is not loaded counts as not visible.
bool Visible(std::string_view form) {
  ui::Runtime& rt = ui::Runtime::Current();
  return rt.IsLoaded(form) && rt.Touch(form).Visible();
}

class StartupCommandLineTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", std::string(kHelpFile));
    std::filesystem::create_directory(Dir() / "docs");
    WriteFile("docs/other.hlp", std::string(kOtherFile));
    WriteFile("QXHELP.TMP", "Index\r\n");
  }
};

TEST_F(StartupCommandLineTest, RequestedTopicOfRequestedFileIsShown) {
  const struct {
    shell::Request request;
    std::string title, text, message;
  } cases[] = {
      {{"QX.HLP", "index"}, "Help: index", "The index topic.", ""},
      {{"docs/other.hlp", "Contents"}, "Help: Contents", "Another file's contents.", ""},
      {{(Dir() / "docs/other.hlp").string(), "Printing"}, "Help: Printing", "How to print.", ""},
      {{"QX.HLP", "Printing"}, "", "", "Help topic 'Printing' not found."},
      {{"QX.HLP", ""}, "", "", "A Help topic must be supplied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.helpFile + " " + *c.request.topic);
    // A new terminal for each case, so no keys or screen text carry over from the case before.
    vt = term::VirtualTerminal(80, 25);
    int checks = 0;
    vt.Checkpoint([&] {
      if (c.message.empty()) {
        EXPECT_TRUE(ShowsText(c.title));
        EXPECT_TRUE(ShowsText(c.text));
      } else {
        EXPECT_TRUE(ShowsText(c.message));
      }
      ++checks;
    });
    vt.Key(c.message.empty() ? term::key::Escape : term::key::Enter);
    const shell::Outcome outcome = Run(c.request);
    EXPECT_EQ(outcome.status, 0);
    // Expectations in a checkpoint that is never reached would pass unnoticed, so the count proves
    // it ran once.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ReadFile("QXHELP.TMP"), "Index\r\n");
    EXPECT_FALSE(AnyFileOpen());
  }
}

TEST_F(StartupCommandLineTest, KeywordOpensTheCalculator) {
  int checks = 0;
  vt.Checkpoint([&] {
      EXPECT_TRUE(Visible("frmCalc"));
      EXPECT_FALSE(Visible("frmHelpMain"));
      ++checks;
    })
      .Alt('h');
  // The named file has no topic "digitron", so a lookup there could not succeed: the keyword has
  // to win over it.
  EXPECT_EQ(Run({"docs/other.hlp", "digitron"}).status, 0);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(ReadFile("QXHELP.TMP"), "Index\r\n");
}

}  // namespace
}  // namespace qx::test
