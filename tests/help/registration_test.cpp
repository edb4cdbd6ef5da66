// HelpRegister on a live runtime: what it leaves in the engine's state and the help window,
// and how each failure is reported.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "help_fixture.h"
#include "platform/ui/listbox.h"

namespace qx::help {
namespace {

using namespace HELP;
using test::HelpFile;

class RegistrationTest : public test::HelpTest {};

TEST_F(RegistrationTest, SuccessSetsTheTableAndTheDefaults) {
  runtime.SetAppearance(ui::Setting::AccessKeyColor, 12);
  EXPECT_FALSE(frmHelpMain.Loaded());
  EXPECT_EQ(Register(HelpFile({{"Contents", {"a", "b"}}, {"Printing", {"c"}}})), -1);
  EXPECT_NE(intHelpFile, 0);
  EXPECT_TRUE(lang::FileTable().IsOpen(intHelpFile));
  EXPECT_EQ(strTopicName.UpperBound(), 2);
  EXPECT_EQ(strHelpPath, PathOf("QX.HLP"));
  EXPECT_EQ(intButtonRowHeight, 3);
  EXPECT_EQ(intLinkColor, 12);
  EXPECT_EQ(intDialogBackColor, 7);
  EXPECT_EQ(intDialogForeColor, 0);
  EXPECT_EQ(intHistoryCount, 0);
  EXPECT_EQ(intHistoryMax, 20);
  EXPECT_EQ(strHistory.size(), 21u);
  EXPECT_EQ(strBlankRow, std::string(80, ' '));
  // The first touch of the help window loads it without showing it.
  ASSERT_TRUE(frmHelpMain.Loaded());
  EXPECT_FALSE(frmHelpMain->Visible());
  EXPECT_TRUE(Button("cmdContents").Enabled());
  EXPECT_TRUE(Button("cmdIndex").Enabled());
  EXPECT_FALSE(Button("cmdBack").Enabled());
  EXPECT_FALSE(Button("cmdHistory").Enabled());
  // Its Load handler ran: 50 empty lines and the window centred.
  EXPECT_EQ(strHelpLine.Count(), 50);
  EXPECT_EQ(frmHelpMain->Left(), (80 - 77) / 2);
  EXPECT_EQ(frmHelpMain->Top(), (25 - 20) / 2);
}

TEST_F(RegistrationTest, NameWithoutDirectoryIsStoredWithTheCurrentDirectory) {
  WriteFile("QX.HLP", HelpFile({{"Contents", {"x"}}}));
  const support::CurrentDir here(Dir());
  std::string name = "QX.HLP";
  int result = 0;
  HelpRegister(name, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(strHelpPath, std::filesystem::current_path().string() + "/QX.HLP");
}

TEST_F(RegistrationTest, MissingFileIsReportedWithTheCurrentDirectory) {
  const struct {
    std::filesystem::path dir;
    std::string name;
    std::string shown;
  } cases[] = {
      {Dir(), "QX.HLP", Dir().string() + "/QX.HLP"},
      {"/", "QX-NOT-THERE.HLP", "/QX-NOT-THERE.HLP"},
      // The prefix is applied even to a name that has a directory.
      {"/", "sub/NONE.HLP", "/sub/NONE.HLP"},
      {Dir(), "sub/NONE.HLP", Dir().string() + "/sub/NONE.HLP"},
      // An absolute path is where the file was looked for (qxhelp -f).
      {Dir(), "/no/such/QX.HLP", "/no/such/QX.HLP"},
  };
  for (const auto& c : cases) {
    ResetModuleState();
    ExpectMessage("Help file " + c.shown +
                  " not found or invalid, program will proceed but help will be unavailable.");
    {
      const support::CurrentDir here(c.dir);
      std::string name = c.name;
      int result = 7;
      HelpRegister(name, result);
      EXPECT_EQ(result, 0) << c.name;
    }
    // The engine counts as registered: the number stays, the table has its empty places.
    EXPECT_NE(intHelpFile, 0);
    EXPECT_FALSE(lang::FileTable().IsOpen(intHelpFile));
    EXPECT_EQ(strTopicName.UpperBound(), 50);
    EXPECT_EQ(strHelpPath, "");
  }
  ExpectMessage("Help topic 'Contents' not found.");
  Show("Contents");
  EXPECT_FALSE(frmHelpMain.Loaded());
}

TEST_F(RegistrationTest, FileWithoutHeaderIsNotAHelpFile) {
  ExpectMessage(PathOf("QX.HLP") + " is not a valid Help file.");
  EXPECT_EQ(Register("just text\r\n.topic:\r\nContents\r\n"), 0);
  EXPECT_EQ(intHelpFile, 0);
  EXPECT_FALSE(lang::FileTable().IsOpen(1));
  EXPECT_EQ(strHelpPath, "");
  EXPECT_FALSE(frmHelpMain.Loaded());
  ExpectMessage("You must call the HelpRegister procedure before calling HelpShowTopic.");
  Show("Contents");
}

TEST_F(RegistrationTest, FailedRegistrationKeepsThePathOfTheLastSuccess) {
  ASSERT_EQ(Register(HelpFile({{"Contents", {"x"}}})), -1);
  const std::string path = strHelpPath;
  ExpectMessage(PathOf("BAD.HLP") + " is not a valid Help file.");
  EXPECT_EQ(Register("no topics", "BAD.HLP"), 0);
  EXPECT_EQ(strHelpPath, path);
}

TEST_F(RegistrationTest, ShowingAfterTheWindowClosedRegistersAgainWithAFreshHistory) {
  ASSERT_EQ(Register(HelpFile({{"Contents", {"x"}}, {"Other", {"y"}}})), -1);
  OpenWindow();
  Show("Contents");
  Show("Other");
  EXPECT_EQ(intHistoryCount, 2);
  HelpClose();
  EXPECT_EQ(intHelpFile, 0);
  EXPECT_FALSE(lang::FileTable().IsOpen(1));
  // The file changed meanwhile: registering again reads it anew.
  WriteFile("QX.HLP", HelpFile({{"Contents", {"x"}}, {"Other", {"y"}}, {"New", {"z"}}}));
  runtime.ShowModeless(*frmHelpMain);
  Show("New");
  EXPECT_NE(intHelpFile, 0);
  EXPECT_EQ(intHistoryCount, 1);
  EXPECT_EQ(strHistory[1], "New");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: New");
  EXPECT_EQ(frmHelpMain->Get<ui::PictureBox>("pctBackground").Image().RowText(0).substr(0, 2), "z ")
      << "drawn in the new window's text area";
}

// Showing a topic and the Index need the help file open. Once it has been closed (the
// window's Unload closes it) they register the file of the last success again, and
// refuse when there is none or it is no longer a help file.
TEST_F(RegistrationTest, ShowingAndTheIndexRegisterAgainElseRefuse) {
  const struct {
    const char* what;
    const char* refusal;
    std::function<void()> use;
    // Once registered again: the script for what the use shows, and the check after it.
    std::function<void()> answer, shown;
  } uses[] = {
      {"HelpShowTopic", "You must call the HelpRegister procedure before calling HelpShowTopic.",
       [this] {
         runtime.ShowModeless(*frmHelpMain);
         Show("Other");
       },
       [] {}, [] { EXPECT_EQ(frmHelpMain->Caption(), "Help: Other"); }},
      {"HelpSearch", "Help Search can only be used after registering a valid Help file.",
       [] { HelpSearch(); },
       [this] {
         vt.Checkpoint([] {
               EXPECT_EQ(frmHelpUtils->Caption(), "Index");
               EXPECT_EQ(frmHelpUtils->Get<ui::ListBox>("lstSearch").ListCount(), 2);
             })
             .Key(term::key::Escape);
       },
       [] { EXPECT_FALSE(frmHelpUtils.Loaded()); }},
  };
  for (const auto& u : uses) {
    SCOPED_TRACE(u.what);
    HelpClose();
    ResetModuleState();
    ExpectMessage(u.refusal);
    u.use();
    EXPECT_EQ(intHelpFile, 0) << "never registered";

    ASSERT_EQ(Register(HelpFile({{"Contents", {"x"}}, {"Other", {"y"}}})), -1);
    HelpClose();
    ASSERT_EQ(intHelpFile, 0);
    u.answer();
    u.use();
    EXPECT_NE(intHelpFile, 0) << "registered again";
    u.shown();

    HelpClose();
    WriteFile("QX.HLP", "no topics any more\r\n");
    ExpectMessage(PathOf("QX.HLP") + " is not a valid Help file.");
    ExpectMessage(u.refusal);
    u.use();
    EXPECT_EQ(intHelpFile, 0) << "the file is no longer a help file";
  }
}

// The table is read as requests need it; the engine must answer as if the whole file had
// been read at registration: duplicates, the history's names, the Index, a missing name.
TEST_F(RegistrationTest, ALargeFileAnswersAsIfReadWholeAtRegistration) {
  std::vector<std::pair<std::string, std::vector<std::string>>> topics = {{"Contents", {"c"}}};
  const std::string filler(100, 'f');
  for (int i = 2; i <= 2000; ++i) {
    const std::string name = i == 3 ? "Repeat" : i == 1800 ? "REPEAT" : "T" + std::to_string(i);
    topics.push_back({name, {filler, filler}});
  }
  ASSERT_EQ(Register(HelpFile(topics)), -1);
  OpenWindow();
  Show("Contents");
  Show("repeat");
  EXPECT_EQ(strHistory[2], "Repeat");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: repeat");
  EXPECT_EQ(strHelpLine.Count(), 2);
  // The Index, a sorted list, holds every topic's name, repeats included.
  std::vector<std::string> names;
  for (const auto& topic : topics) names.push_back(topic.first);
  std::sort(names.begin(), names.end());
  vt.Checkpoint([&] {
      const ui::ListBox& list = frmHelpUtils->Get<ui::ListBox>("lstSearch");
      std::vector<std::string> listed;
      for (int i = 0; i < list.ListCount(); ++i) listed.push_back(list.List(i));
      std::sort(listed.begin(), listed.end());
      EXPECT_EQ(listed, names);
    })
      .Key(term::key::Escape);
  HelpSearch();
  Show("t2000");
  EXPECT_EQ(strHistory[3], "T2000");
  ExpectMessage("Help topic 'nothing' not found.");
  Show("nothing");
  EXPECT_EQ(intHistoryCount, 3);
}

// The Index's sorted list is made once a registration and kept: it opens again with the
// same names, and a new registration makes it anew from its own file.
TEST_F(RegistrationTest, TheIndexIsSortedOnceARegistration) {
  const auto listed = [this] {
    std::vector<std::string> names;
    vt.Checkpoint([&names] {
        const ui::ListBox& list = frmHelpUtils->Get<ui::ListBox>("lstSearch");
        for (int i = 0; i < list.ListCount(); ++i) names.push_back(list.List(i));
      })
        .Key(term::key::Escape);
    HelpSearch();
    return names;
  };
  ASSERT_EQ(Register(HelpFile({{"Contents", {"c"}}, {"beta", {"b"}}, {"Alpha", {"a"}}})), -1);
  OpenWindow();
  const std::vector<std::string> first = {"Alpha", "beta", "Contents"};
  EXPECT_EQ(listed(), first);
  EXPECT_EQ(listed(), first);
  ASSERT_EQ(Register(HelpFile({{"Contents", {"c"}}, {"Zeta", {"z"}}}), "OTHER.HLP"), -1);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Contents", "Zeta"}));
}

}  // namespace
}  // namespace qx::help
