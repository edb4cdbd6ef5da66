// The button row by mouse, and the Index and History dialogs it opens.
#include <functional>
#include <string>
#include <vector>

#include "app/help_app_fixture.h"
#include "platform/ui/listbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpMain;
using help::HELP::frmHelpUtils;

// Each test queues its steps with Then and runs them with RunJourney at the end. Input sent at the
// end of one step is checked in the next one, after the program has handled it. A journey has to
// end by closing the help window, by Esc or Cancel.
class HelpButtonsTest : public HelpAppTest {
 protected:
  void SetUp() override {
    // Names AppTest, not the direct base, so a SetUp in HelpAppTest would not run here.
    AppTest::SetUp();
    // In file order; sorted they are alpha, Beta, Contents, Zeta.
    WriteFile("QX.HLP", HelpFile({{"Zeta", {"last letter"}},
                                  {"alpha", {"first letter"}},
                                  {"Contents", {"the start", Link("Zeta") + " " + Link("Beta")}},
                                  {"Beta", {"second letter"}}}));
  }
  int Count() const { return help::HELP::intHistoryCount; }
  // k counts from 1, the oldest topic, up to Count(), the newest.
  std::string History(int k) const { return help::HELP::strHistory[static_cast<std::size_t>(k)]; }
  // Looks the list up on each call. The dialog is unloaded when it closes, so do not carry the
  // reference over into a later step.
  ui::ListBox& DialogList(const char* name) const { return frmHelpUtils->Get<ui::ListBox>(name); }
  std::vector<std::string> Items(const char* name) const {
    std::vector<std::string> items;
    for (int i = 0; i < DialogList(name).ListCount(); ++i) items.push_back(DialogList(name).List(i));
    return items;
  }
  // Shows Zeta, Beta and then Contents through the links and Back, so that the history
  // is Contents, Zeta, Contents, Beta: Back and History enabled.
  void VisitSome() {
    // The first Tab selects Zeta, the first link of Contents, and Enter follows it: the history
    // holds Contents, Zeta.
    Then([this] { vt.Key(term::key::Tab).Key(term::key::Enter); });
    // Back drops the newest entry and does not log the topic it returns to, which leaves Contents
    // alone.
    Then([this] { ClickButton("cmdBack"); });
    Then([this] {
      EXPECT_EQ(Title(), "Help: Contents");
      // The link selection starts afresh in the redisplayed topic, so two Tabs pass Zeta and reach
      // Beta.
      vt.Key(term::key::Tab).Key(term::key::Tab).Key(term::key::Enter);
    });
    // Logs Contents a second time; this third entry is what enables the History button.
    Then([this] { ClickButton("cmdContents"); });
    Then([this] {
      ASSERT_EQ(Count(), 3);
      EXPECT_EQ(History(1), "Contents");
      EXPECT_EQ(History(2), "Beta");
      EXPECT_EQ(History(3), "Contents");
    });
  }
};

TEST_F(HelpButtonsTest, ContentsBackAndCancelByMouse) {
  Then([this] {
    EXPECT_FALSE(frmHelpMain->Find("cmdBack").Enabled());
    ClickButton("cmdBack");  // disabled: cannot be clicked
  });
  Then([this] {
    // Still the single entry from start-up, so the click on the disabled button had no effect.
    EXPECT_EQ(Count(), 1);
    ClickButton("cmdContents");
  });
  Then([this] {
    // Showing the current topic again counts as a visit: the second Contents entry enables Back.
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(frmHelpMain->Find("cmdBack").Enabled());
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus()) << "the text area keeps the focus";
    ClickButton("cmdCancel");
  });
  const shell::Outcome outcome = RunJourney();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(HelpButtonsTest, BackAfterThreeTopicsShowsTheMiddleOneAndDisablesHistory) {
  Then([this] { vt.Key(term::key::Tab).Key(term::key::Enter); });  // Zeta
  Then([this] { ClickButton("cmdIndex"); });
  // The list opens with alpha selected, so one Down reaches Beta. The history is then Contents,
  // Zeta, Beta.
  Then([this] { vt.Key(term::key::Down).Key(term::key::Enter); });  // Beta
  Then([this] {
    EXPECT_EQ(Title(), "Help: Beta");
    EXPECT_TRUE(frmHelpMain->Find("cmdHistory").Enabled());
    ClickButton("cmdBack");
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Zeta");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(History(1), "Contents");
    EXPECT_EQ(History(2), "Zeta");
    // Two entries are left once Beta is dropped. Back needs two, History needs three, so only
    // History goes disabled.
    EXPECT_TRUE(frmHelpMain->Find("cmdBack").Enabled());
    EXPECT_FALSE(frmHelpMain->Find("cmdHistory").Enabled());
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpButtonsTest, IndexListsTheTopicsSortedWithTheFirstSelected) {
  Then([this] { ClickButton("cmdIndex"); });
  Then([this] {
    ASSERT_TRUE(DialogShown());
    // The sort ignores case: by character code alpha would come last, after Zeta.
    EXPECT_EQ(Items("lstSearch"), (std::vector<std::string>{"alpha", "Beta", "Contents", "Zeta"}));
    EXPECT_EQ(DialogList("lstSearch").SelectedIndex(), 0);
    EXPECT_TRUE(DialogList("lstSearch").Visible());
    EXPECT_FALSE(DialogList("lstHistory").Visible());
    EXPECT_TRUE(ShowsText("Select topic to display:"));
    // The sorted order is what the screen shows, top to bottom.
    const auto a = vt.Find("alpha"), b = vt.Find("Beta"), z = vt.Find("Zeta ");
    // Stops the step here if a name is not on the screen, before the positions are dereferenced.
    ASSERT_TRUE(a && b && z);
    EXPECT_LT(a->y, b->y);
    EXPECT_LT(b->y, z->y);
    ClickControl(frmHelpUtils, "cmdOK");
  });
  Then([this] {
    EXPECT_FALSE(frmHelpUtils.Loaded()) << "the caller unloads the dialog";
    EXPECT_EQ(Title(), "Help: alpha");
    EXPECT_EQ(Shown(0), "first letter");
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus());
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

// The window and its dialog centre again when the terminal is resized, as they did when
// they loaded, and the dialog's list still answers the mouse where it is drawn.
TEST_F(HelpButtonsTest, TheWindowAndTheDialogCentreAgainOnAResize) {
  const auto centred = [](const ui::Form& f, int width, int height) {
    // The division is in whole cells, so an odd remainder puts the spare cell on the right or at
    // the bottom: a form 77 wide on 90 columns has 13 left over and starts at 6.
    return f.Left() == (width - f.Width()) / 2 && f.Top() == (height - f.Height()) / 2;
  };
  Then([this] { vt.Resize(300, 100); });
  // Captures the local centred by reference, which holds because RunJourney runs the steps before
  // this function returns.
  Then([&] {
    EXPECT_TRUE(centred(*frmHelpMain, 300, 100)) << frmHelpMain->Left() << "," << frmHelpMain->Top();
    vt.Char('i');
  });
  Then([&] {
    EXPECT_TRUE(centred(*frmHelpUtils, 300, 100)) << frmHelpUtils->Left() << "," << frmHelpUtils->Top();
    vt.Resize(90, 30);
  });
  Then([&] {
    EXPECT_TRUE(centred(*frmHelpMain, 90, 30)) << frmHelpMain->Left() << "," << frmHelpMain->Top();
    EXPECT_TRUE(centred(*frmHelpUtils, 90, 30)) << frmHelpUtils->Left() << "," << frmHelpUtils->Top();
    // The trailing space matches the list row but not the link in the topic, where the end mark
    // follows the name directly.
    const auto at = vt.Find("Zeta ");
    ASSERT_TRUE(at);
    vt.DoubleClick(at->x, at->y);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Zeta");
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpButtonsTest, IndexChoiceByEnterOrDoubleClick) {
  Then([this] { vt.Char('i'); });
  // Two Downs from alpha, index 0, select Contents, index 2. It is the topic already on show, yet
  // choosing it raises the count to 2.
  Then([this] { vt.Key(term::key::Down).Key(term::key::Down).Key(term::key::Enter); });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(Count(), 2);
    vt.Char('i');
  });
  Then([this] {
    const auto at = vt.Find("Zeta ");
    ASSERT_TRUE(at);
    vt.DoubleClick(at->x, at->y);
  });
  Then([this] {
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Title(), "Help: Zeta");
    EXPECT_EQ(Count(), 3);
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpButtonsTest, IndexClosedWithoutChoiceShowsNothing) {
  const struct {
    const char* how;
    std::function<void()> close;
  } ways[] = {
      {"Cancel", [this] { ClickControl(frmHelpUtils, "cmdCancel"); }},
      {"Esc", [this] { vt.Key(term::key::Escape); }},
      {"control box", [this] { vt.Click(frmHelpUtils->Left() + 2, frmHelpUtils->Top()); }},
  };
  // Queues three steps for each way, and they all run in one journey, so each way must leave the
  // window and the history as the next one expects them.
  for (const auto& way : ways) {
    Then([this] { ClickButton("cmdIndex"); });
    // way refers to an element of ways, not to a loop copy, so it stays valid until RunJourney
    // returns.
    Then([this, &way] {
      ASSERT_TRUE(DialogShown()) << way.how;
      way.close();
    });
    Then([this, &way] {
      EXPECT_FALSE(frmHelpUtils.Loaded()) << way.how;
      EXPECT_EQ(Title(), "Help: Contents") << way.how;
      EXPECT_EQ(Count(), 1) << way.how;
    });
  }
  Then([this] { vt.Key(term::key::Escape); });
  RunJourney();
}

TEST_F(HelpButtonsTest, HistoryListsNewestFirstWithTheSecondSelected) {
  VisitSome();
  Then([this] { ClickButton("cmdHistory"); });
  Then([this] {
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(frmHelpUtils->Caption(), "History");
    EXPECT_TRUE(DialogList("lstHistory").Visible());
    EXPECT_FALSE(DialogList("lstSearch").Visible());
    EXPECT_EQ(Items("lstHistory"), (std::vector<std::string>{"Contents", "Beta", "Contents"}));
    // Row 0 is the topic on show, so the preselected row 1 is the one before it, and Enter alone
    // goes back to Beta.
    EXPECT_EQ(DialogList("lstHistory").SelectedIndex(), 1);
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Beta");
    // Unlike Back, a choice from the list removes nothing and appends an entry.
    EXPECT_EQ(Count(), 4) << "the history logs what is shown";
    EXPECT_EQ(History(4), "Beta");
    vt.Char('t');
  });
  // The list now reads Beta, Contents, Beta, Contents with row 1 selected, so Up moves to the
  // newest entry, Beta.
  Then([this] {
    // Choosing the current topic shows it again and adds it once more.
    vt.Key(term::key::Up).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Beta");
    EXPECT_EQ(Count(), 5);
    // A History use followed by an Index use: the dialog starts from its layout.
    vt.Char('i');
  });
  Then([this] {
    EXPECT_EQ(frmHelpUtils->Caption(), "Index");
    EXPECT_TRUE(DialogList("lstSearch").Visible());
    EXPECT_FALSE(DialogList("lstHistory").Visible());
    // The rows filled in for History must not survive into the Index use of the same form.
    EXPECT_EQ(DialogList("lstHistory").ListCount(), 0);
    vt.Key(term::key::Escape);
  });
  // The Esc before closed only the dialog; this one closes the help window.
  Then([this] { vt.Key(term::key::Escape); });
  RunJourney();
}

TEST_F(HelpButtonsTest, HistoryClosedWithoutChoiceShowsNothing) {
  VisitSome();
  for (const bool controlBox : {false, true}) {
    Then([this] { vt.Char('t'); });
    // controlBox is captured by value because the loop variable is gone by the time the steps run.
    Then([this, controlBox] {
      ASSERT_TRUE(DialogShown());
      if (controlBox) {
        // The control box sits in the form's top row, two columns in from its left edge.
        vt.Click(frmHelpUtils->Left() + 2, frmHelpUtils->Top());
      } else {
        ClickControl(frmHelpUtils, "cmdCancel");
      }
    });
    Then([this, controlBox] {
      EXPECT_FALSE(frmHelpUtils.Loaded());
      // The count must stay at 3, or the T key of the second round would find History disabled.
      EXPECT_EQ(Count(), 3) << (controlBox ? "control box" : "Cancel");
      EXPECT_EQ(Title(), "Help: Contents");
    });
  }
  Then([this] { vt.Key(term::key::Escape); });
  RunJourney();
}

}  // namespace
}  // namespace qx::test
