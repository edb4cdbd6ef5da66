// HelpSetOptions: colours applied one by one, the button row closed up from the left.
#include "help_fixture.h"

namespace qx::help {
namespace {

using namespace HELP;
using test::HelpFile;

class OptionsTest : public test::HelpTest {
 protected:
  // Without a registered file HelpSetOptions shows a message and ignores its values; -1 is
  // success.
  void SetUp() override { ASSERT_EQ(Register(HelpFile({{"Contents", {"x"}}})), -1); }

  void SetOptions(int textBack, int textFore, int dialogBack, int dialogFore, int windowBack,
                  int linkColor, int buttonFlags) {
    HelpSetOptions(textBack, textFore, dialogBack, dialogFore, windowBack, linkColor, buttonFlags);
  }
};

// In order from left to right. Entry k is hidden by bit k + 3 of the flags, from 8 for cmdContents
// to 128 for cmdCancel.
constexpr const char* kRow[] = {"cmdContents", "cmdIndex", "cmdBack", "cmdHistory", "cmdCancel"};

TEST_F(OptionsTest, ButtonFlagsHideButtonsAndCloseUpTheRest) {
  // 40 is 8 + 32, which hides cmdContents and cmdBack; the other three close up to 0, 13 and 26.
  // The row keeps its height of 3 until all five are hidden.
  const struct {
    int flags;
    bool visible[5];
    int lefts[5];  // of the visible ones
    int rowHeight;
  } cases[] = {
      {0, {true, true, true, true, true}, {0, 13, 26, 39, 52}, 3},
      {40, {false, true, false, true, true}, {-1, 0, -1, 13, 26}, 3},
      {248, {false, false, false, false, false}, {-1, -1, -1, -1, -1}, 0},
      {128, {true, true, true, true, false}, {0, 13, 26, 39, -1}, 3},
      // Bits outside 3 to 7 have no effect.
      {7 | 256, {true, true, true, true, true}, {0, 13, 26, 39, 52}, 3},
  };
  for (const auto& c : cases) {
    // -1 leaves a colour as it is. The flags replace the earlier ones: after 248 hid the whole
    // row, 128 brings four buttons back.
    SetOptions(-1, -1, -1, -1, -1, -1, c.flags);
    for (int k = 0; k < 5; ++k) {
      const ui::Control& b = Button(kRow[k]);
      EXPECT_EQ(b.Visible(), c.visible[k]) << c.flags << ' ' << kRow[k];
      if (c.visible[k]) {
        EXPECT_EQ(b.Left(), c.lefts[k]) << c.flags << ' ' << kRow[k];
      }
    }
    EXPECT_EQ(intButtonRowHeight, c.rowHeight) << c.flags;
  }
}

TEST_F(OptionsTest, WithoutButtonsTheTextAreaReachesTheTopAtTheNextResize) {
  SetOptions(-1, -1, -1, -1, -1, -1, 248);
  // The text area takes up the freed row when the window is shown, so its size is checked after
  // this call.
  OpenWindow();
  EXPECT_EQ(pctBackground().Top(), 0);
  EXPECT_EQ(pctBackground().Height(), frmHelpMain->ClientHeight());
  EXPECT_EQ(vscHelp().LargeChange(), frmHelpMain->ClientHeight());
}

TEST_F(OptionsTest, ColoursInRangeAreAppliedOthersIgnoredOneByOne) {
  SetOptions(3, 14, 1, 15, 2, 12, 0);
  EXPECT_EQ(pctBackground().BackColor(), 3);
  EXPECT_EQ(pctBackground().ForeColor(), 14);
  EXPECT_EQ(intDialogBackColor, 1);
  EXPECT_EQ(intDialogForeColor, 15);
  EXPECT_EQ(frmHelpMain->BackColor(), 2);
  // The window's background colour goes to the buttons too.
  for (const char* name : kRow) EXPECT_EQ(Button(name).BackColor(), 2) << name;
  EXPECT_EQ(intLinkColor, 12);

  // Colours run from 0 to 15, so 16, -1, 99 and -5 are ignored, while 0 and 15 in the same call
  // take effect.
  SetOptions(16, -1, 0, 99, -5, 15, 0);
  EXPECT_EQ(pctBackground().BackColor(), 3);
  EXPECT_EQ(pctBackground().ForeColor(), 14);
  EXPECT_EQ(intDialogBackColor, 0);
  EXPECT_EQ(intDialogForeColor, 15);
  EXPECT_EQ(frmHelpMain->BackColor(), 2);
  EXPECT_EQ(intLinkColor, 15);
}

TEST_F(OptionsTest, BeforeRegistrationNothingChanges) {
  // Unlike HelpShowTopic and HelpSearch, HelpSetOptions does not register the last file again.
  HelpClose();  // closes the help file
  ExpectMessage("You must call the HelpRegister procedure before calling HelpSetOptions.  "
                "Proposed settings ignored.");
  SetOptions(3, 3, 3, 3, 3, 3, 248);
  // The values set at registration remain; 15 is the access key colour that the fixture chose.
  EXPECT_EQ(intButtonRowHeight, 3);
  EXPECT_EQ(intDialogBackColor, 7);
  EXPECT_EQ(intLinkColor, 15);
}

TEST_F(OptionsTest, MessageKeepsItsTwoBlanks) {
  HelpClose();
  vt.Checkpoint([this] {
      // Compares the exact characters on screen, so a single blank between the sentences would
      // fail.
      EXPECT_NE(vt.Text().find("HelpSetOptions.  Proposed"), std::string::npos) << vt.Text();
    })
      .Key(term::key::Enter);
  SetOptions(0, 0, 0, 0, 0, 0, 0);
}

}  // namespace
}  // namespace qx::help
