// Start-up with the various hand-off files: which topic is shown, or whether the
// calculator opens, and that the hand-off file is gone afterwards.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "app/app_fixture.h"
#include "platform/ui/runtime.h"
#include "shell/directory_watch.h"

namespace qx::test {
namespace {

// Three topics; "DIGITRON" is one of them, so only the keyword test keeps it from help.
constexpr std::string_view kHelpFile =
    "A preamble line\r\n"
    ".TOPIC:\r\nContents\r\nThe contents topic.\r\n"
    ".TOPIC:\r\nIndex\r\nThe index topic.\r\n"
    ".TOPIC:\r\nDIGITRON\r\nA topic, not the calculator.\r\n";

bool Visible(std::string_view form) {
  ui::Runtime& rt = ui::Runtime::Current();
  return rt.IsLoaded(form) && rt.Touch(form).Visible();
}

class StartupHandOffTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", std::string(kHelpFile));
  }

  void ExpectCleanEnd(const shell::Outcome& outcome) {
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.message, "");
    EXPECT_FALSE(Exists("QXHELP.TMP"));
    EXPECT_FALSE(Exists("qxhelp.tmp"));
    EXPECT_FALSE(AnyFileOpen());
  }
};

struct HelpCase {
  const char* what;
  std::string fileName;
  std::optional<std::string> bytes;  // none: no hand-off file
  // Either a topic shown in the help window (its title and first text line) or the
  // message that reports it.
  std::string title, text, message;
};

TEST_F(StartupHandOffTest, HandedOverTopicIsShown) {
  const HelpCase cases[] = {
      {"no hand-off file", "QXHELP.TMP", std::nullopt, "Help: Contents", "The contents topic.", ""},
      {"an empty file", "QXHELP.TMP", "", "Help: Contents", "The contents topic.", ""},
      {"a name, a comma, another", "QXHELP.TMP", "Index,Other\r\n", "Help: Index",
       "The index topic.", ""},
      {"blanks before the name", "QXHELP.TMP", "  Index\r\n", "Help: Index", "The index topic.",
       ""},
      {"letter case of the request in the title", "QXHELP.TMP", "index\n", "Help: index",
       "The index topic.", ""},
      {"a file named in small letters", "qxhelp.tmp", "Index\r\n", "Help: Index",
       "The index topic.", ""},
      {"an empty first line", "QXHELP.TMP", "\r\nIndex\r\n", "", "",
       "A Help topic must be supplied"},
      {"blanks only and no line end", "QXHELP.TMP", "   ", "", "",
       "A Help topic must be supplied"},
      {"the keyword with a trailing blank", "QXHELP.TMP", "DIGITRON \r\n", "", "",
       "Help topic 'DIGITRON ' not found."},
      {"a topic that is not there", "QXHELP.TMP", "Printing\r\n", "", "",
       "Help topic 'Printing' not found."},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.what);
    vt = term::VirtualTerminal(80, 25);
    if (c.bytes) WriteFile(c.fileName, *c.bytes);
    int checks = 0;
    vt.Checkpoint([&] {
      EXPECT_FALSE(Exists(c.fileName)) << "read and deleted before anything is shown";
      EXPECT_FALSE(Visible("frmCalc"));
      if (c.message.empty()) {
        EXPECT_TRUE(Visible("frmHelpMain"));
        EXPECT_TRUE(ShowsText(c.title));
        EXPECT_TRUE(ShowsText(c.text));
      } else {
        EXPECT_FALSE(Visible("frmHelpMain"));
        EXPECT_TRUE(ShowsText(c.message));
      }
      ++checks;
    });
    vt.Key(c.message.empty() ? term::key::Escape : term::key::Enter);
    ExpectCleanEnd(Run());
    EXPECT_EQ(checks, 1);
  }
}

TEST_F(StartupHandOffTest, KeywordOpensTheCalculatorInsteadOfHelp) {
  const char* const handOffs[] = {"digitron\r\n", "  DiGiTrOn", "DIGITRON,Contents\r\n"};
  for (const char* bytes : handOffs) {
    SCOPED_TRACE(bytes);
    vt = term::VirtualTerminal(80, 25);
    WriteFile("QXHELP.TMP", bytes);
    int checks = 0;
    vt.Checkpoint([&] {
        EXPECT_TRUE(Visible("frmCalc"));
        EXPECT_FALSE(Visible("frmHelpMain"));
        EXPECT_TRUE(ShowsText("Calculator"));
        EXPECT_FALSE(Exists("QXHELP.TMP"));
        ++checks;
      })
        .Alt('h');
    // Hiding the calculator ends the program: the help window is never shown, so the
    // script needs nothing more.
    ExpectCleanEnd(Run());
    EXPECT_EQ(checks, 1);
  }
}

TEST_F(StartupHandOffTest, ReadOnlyDirectoryWithoutHandOffFileStartsNormally) {
  ASSERT_EQ(chmod(Dir().c_str(), 0555), 0);
  DirectoryWatch watch(Dir());
  ASSERT_TRUE(watch.Ok());
  bool shown = false;
  vt.Checkpoint([&] { shown = ShowsText("Help: Contents"); }).Key(term::key::Escape);
  const shell::Outcome outcome = Run();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, "");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(watch.Created().empty()) << "no file is created, not even for a moment";
}

}  // namespace
}  // namespace qx::test
