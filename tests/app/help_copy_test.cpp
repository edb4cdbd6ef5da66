// Copying from the help window: Y and Ctrl+Insert open the utility dialog in its Copy mode
// with the topic's text as shown (tabs expanded, link marks removed); OK copies all of it,
// or the part selected, to the clipboard; Cancel copies nothing; the window then goes on.
#include <string>

#include "app/help_app_fixture.h"
#include "platform/ui/textbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpUtils;

class HelpCopyTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({{"Contents", {"See " + Link("Other") + " now.", "\ttabbed", ""}},
                                  {"Other", {"other text"}}}));
  }
  static constexpr const char* kShown = "See Other now.\r\n   tabbed\r\n";

  ui::TextBox& Area() const { return frmHelpUtils->Get<ui::TextBox>("txtCopyArea"); }
  // The dialog as the Copy mode shows it.
  void ExpectCopyDialog() const {
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(frmHelpUtils->Caption(), "Copy");
    EXPECT_EQ(Area().Text(), kShown);
    EXPECT_TRUE(Area().Visible());
    EXPECT_TRUE(frmHelpUtils->Find("lblSelectText").Visible());
    EXPECT_FALSE(frmHelpUtils->Find("lstSearch").Visible());
    EXPECT_FALSE(frmHelpUtils->Find("lblSelectTopic").Visible());
    EXPECT_TRUE(Area().HasFocus());
    EXPECT_TRUE(vt.Find("Select text to copy to the Clipboard:"));
  }
};

TEST_F(HelpCopyTest, YAndCtrlInsertCopyTheTopicOrTheSelectionCancelCopiesNothing) {
  Then([this] { vt.Char('y'); });
  Then([this] {
    ExpectCopyDialog();
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(vt.Clipboard(), kShown) << "everything when nothing is selected";
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus());
    vt.Key(term::key::Insert, term::shift::Ctrl);
  });
  Then([this] {
    ExpectCopyDialog();
    for (int i = 0; i < 3; ++i) vt.Key(term::key::Right, term::shift::Shift);
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(vt.Clipboard(), "See");
    vt.Char('Y');
  });
  Then([this] {
    ExpectCopyDialog();
    vt.Key(term::key::Down).Key(term::key::End, term::shift::Shift).Key(term::key::Escape);
  });
  Then([this] {
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(vt.Clipboard(), "See") << "Cancel copies nothing";
    // Still the help window: its keys work as before.
    vt.Key(term::key::Tab).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Other");
    vt.Char('y');
  });
  Then([this] {
    EXPECT_EQ(Area().Text(), "other text");
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(vt.Clipboard(), "other text");
    vt.Key(term::key::Escape);
  });
  const shell::Outcome outcome = RunJourney();
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace qx::test
