// Help files at the edges: a header as the last line, topics without text, dialogs closed
// through their control box, counts beyond the 16-bit range, and the dialog's Copy mode,
// which no caller of the program opens, driven through its contract.
#include <string>
#include <vector>

#include "app/help_app_fixture.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpUtils;

class HelpMendsTest : public HelpAppTest {
 protected:
  ui::ListBox& IndexList() const { return frmHelpUtils->Get<ui::ListBox>("lstSearch"); }
};

TEST_F(HelpMendsTest, HeaderAsTheLastLineStartsAnEmptyTopic) {
  for (const std::string tail : {".TOPIC:", ".TOPIC:\r\n"}) {
    WriteFile("QX.HLP", HelpFile({{"Contents", {"one", "two"}}}) + tail);
    Then([this, tail] {
      EXPECT_EQ(help::HELP::strHelpLine.Count(), 2) << "the header is no text line";
      EXPECT_EQ(Shown(0), "one");
      EXPECT_EQ(Shown(1), "two");
      EXPECT_EQ(Shown(2), "");
      vt.Char('i');
    });
    Then([this] {
      ASSERT_EQ(IndexList().ListCount(), 2);
      EXPECT_EQ(IndexList().List(0), "");
      EXPECT_EQ(IndexList().List(1), "Contents");
      // The empty name is preselected: OK chooses nothing.
      vt.Key(term::key::Enter);
    });
    Then([this] {
      EXPECT_EQ(Title(), "Help: Contents");
      EXPECT_EQ(help::HELP::intHistoryCount, 1);
      vt.Key(term::key::Escape);
    });
    EXPECT_EQ(RunJourney().status, 0) << tail;
  }
}

TEST_F(HelpMendsTest, TopicWithoutTextAtStartUpEndsTheProgramAfterItsMessage) {
  WriteFile("QX.HLP", HelpFile({{"Contents", {"x"}}, {"Empty", {}}, {"Next", {"y"}}}));
  WriteFile("QXHELP.TMP", "empty\r\n");
  Then([this] {
    EXPECT_TRUE(ShowsText("Help topic 'empty' has no text."));
    EXPECT_FALSE(HelpWindowShown());
    vt.Key(term::key::Enter);
  });
  const shell::Outcome outcome = RunJourney();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(Exists("QXHELP.TMP"));
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(HelpMendsTest, TopicWithoutTextInsideTheWindowChangesNothing) {
  WriteFile("QX.HLP", HelpFile({{"Contents", {"see " + Link("Empty"), "second"}}, {"Empty", {}}}));
  Then([this] { vt.Key(term::key::Tab).Key(term::key::Enter); });
  Then([this] {
    EXPECT_TRUE(ShowsText("Help topic 'Empty' has no text."));
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_TRUE(HelpWindowShown());
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(Shown(1), "second");
    EXPECT_EQ(help::HELP::intHistoryCount, 1);
    EXPECT_FALSE(help::HELP::frmHelpMain->Find("cmdBack").Enabled());
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(HelpMendsTest, FortyThousandTopicsAreFoundListedAndShown) {
  std::string bytes;
  for (int i = 1; i <= 40000; ++i) bytes += ".TOPIC:\r\nTopic " + std::to_string(i) + "\r\ntext of " + std::to_string(i) + "\r\n";
  WriteFile("QX.HLP", bytes);
  WriteFile("QXHELP.TMP", "topic 40000\r\n");
  Then([this] {
    EXPECT_EQ(Title(), "Help: topic 40000");
    EXPECT_EQ(Shown(0), "text of 40000");
    EXPECT_EQ(help::HELP::strHistory[1], "Topic 40000");
    vt.Char('i');
  });
  Then([this] {
    ASSERT_EQ(IndexList().ListCount(), 40000);
    EXPECT_EQ(IndexList().SelectedIndex(), 0);
    EXPECT_EQ(IndexList().List(0), "Topic 1");
    vt.Key(term::key::End).Key(term::key::Enter);
  });
  Then([this] {
    // The last in collating order: "Topic 9999".
    EXPECT_EQ(Title(), "Help: Topic 9999");
    EXPECT_EQ(Shown(0), "text of 9999");
    EXPECT_EQ(help::HELP::intHistoryCount, 2);
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(HelpMendsTest, SeventyThousandLinesScrollToTheEndAndBack) {
  const int lines = 70000;
  WriteFile("QX.HLP", HelpFile({{"Contents", Numbered("line ", lines)}, {"After", {"next topic"}}}));
  const auto top = [this] { return std::stoi(Shown(0).substr(5)); };
  Then([this, lines] {
    EXPECT_EQ(help::HELP::strHelpLine.Count(), lines);
    // 15 rows of text: the last page starts at line 69986.
    EXPECT_EQ(help::HELP::vscHelp().Max(), 69986);
    vt.Key(term::key::End, term::shift::Ctrl);
  });
  Then([this, lines, top] {
    EXPECT_EQ(Shown(14), "line 70000");
    EXPECT_EQ(top(), 69986);
    EXPECT_EQ(help::HELP::vscHelp().Value(), 69986);
    vt.Key(term::key::PageDown).Key(term::key::Down);
  });
  Then([this, lines, top] {
    EXPECT_EQ(top(), 69986) << "the last page stays";
    vt.Key(term::key::PageUp).Key(term::key::Up);
  });
  Then([this, lines, top] {
    EXPECT_EQ(top(), 69970);
    vt.Key(term::key::Home, term::shift::Ctrl);
  });
  Then([this, top] {
    EXPECT_EQ(top(), 1);
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

// A topic far longer than a first read, its widest line last: the first page comes up
// before the rest is indexed, but by the time any key is taken the whole topic is
// known, so the ranges and the keys that use them are those of the whole topic.
TEST_F(HelpMendsTest, ALongTopicIsWhollyKnownBeforeTheFirstKey) {
  std::vector<std::string> text = Numbered("line ", 20000);
  text.push_back(std::string(150, 'w') + "end");
  WriteFile("QX.HLP", HelpFile({{"Contents", text}, {"After", {"next topic"}}}));
  Then([this] {
    EXPECT_TRUE(help::HELP::strHelpLine.Indexed());
    EXPECT_EQ(help::HELP::intLongestLine, 153);
    // 75 columns and 15 rows of text.
    EXPECT_EQ(help::HELP::hscHelp().Max(), 79);
    EXPECT_EQ(help::HELP::vscHelp().Max(), 19987);
    EXPECT_EQ(Shown(0), "line 1");
    vt.Key(term::key::End, term::shift::Ctrl).Key(term::key::End);
  });
  Then([this] {
    // The last page, scrolled to the rightmost position: the end of the widest line.
    EXPECT_EQ(Shown(14), std::string(72, 'w') + "end");
    EXPECT_EQ(help::HELP::intLeftColumn, 79);
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(HelpMendsTest, CopyModeThroughTheDialogsContract) {
  WriteFile("QX.HLP", HelpFile({{"Contents", {"x"}}}));
  const std::string text = "Copy this\r\nand this";
  Then([this, text] {
    // A caller of the Copy mode: the mode's controls visible, the others hidden.
    frmHelpUtils->SetCaption("Copy");
    auto& area = frmHelpUtils->Get<ui::TextBox>("txtCopyArea");
    area.SetText(text);
    area.SetVisible(true);
    frmHelpUtils->Find("lblSelectText").SetVisible(true);
    frmHelpUtils->Find("lstSearch").SetVisible(false);
    frmHelpUtils->Find("lblSelectTopic").SetVisible(false);
    vt.Checkpoint([this] {
        EXPECT_TRUE(ShowsText("Select text to copy to the Clipboard:"));
        EXPECT_TRUE(ShowsText("Copy this"));
      })
        .Key(term::key::Enter);
    frmHelpUtils->Show(true);
    EXPECT_EQ(vt.Clipboard(), text);
    EXPECT_EQ(area.SelectedText(), text) << "the whole text is left selected";
    EXPECT_EQ(frmHelpUtils->Tag(), "Help") << "Copy hands back nothing";
    frmHelpUtils.Unload();
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test
