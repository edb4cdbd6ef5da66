// The dialog's contract as its callers use it: fill, show modally, read Tag, unload. Copy
// mode has no caller in the program; it is driven here through that contract.
#include "help/help_utils.h"

#include "help_fixture.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

namespace qx::help {
namespace {

using namespace HELP;

class HelpUtilsTest : public test::HelpTest {
 protected:
  // Goes through frmHelpUtils at each call: after an Unload the next call loads the dialog afresh,
  // with the layout's Tag and empty lists. The loops below rely on this.
  ui::Form& Dialog() { return *frmHelpUtils; }
  ui::ListBox& List(const char* name) { return Dialog().Get<ui::ListBox>(name); }
  ui::TextBox& CopyArea() { return Dialog().Get<ui::TextBox>("txtCopyArea"); }
  // Sets up copy mode but leaves showing the dialog to the test. The copy controls share their
  // place with the topic controls, so one pair is hidden as the other appears.
  void ShowCopyMode(const std::string& text) {
    Dialog().SetCaption("Copy");
    CopyArea().SetVisible(true);
    Dialog().Find("lblSelectText").SetVisible(true);
    List("lstSearch").SetVisible(false);
    Dialog().Find("lblSelectTopic").SetVisible(false);
    CopyArea().SetText(text);
  }
};

TEST_F(HelpUtilsTest, LoadCentresAndColoursTheDialog) {
  // The colours have to be set before the first Dialog() call, since loading applies them. Left
  // becomes (80 - 55) / 2 = 12 instead of the layout's 14.
  intDialogBackColor = 3;
  intDialogForeColor = 14;
  ui::Form& form = Dialog();
  EXPECT_EQ(form.Left(), (80 - 55) / 2);
  EXPECT_EQ(form.Top(), (25 - 18) / 2);
  EXPECT_EQ(form.BackColor(), 3);
  EXPECT_EQ(form.ForeColor(), 14);
  for (const char* name : {"txtCopyArea", "lblSelectText", "lstSearch", "lstHistory", "lblSelectTopic"}) {
    EXPECT_EQ(form.Find(name).BackColor(), 3) << name;
    EXPECT_EQ(form.Find(name).ForeColor(), 14) << name;
  }
  // Buttons take the dialog's background but not its text colour; theirs stays 0.
  for (const char* name : {"cmdOK", "cmdCancel"}) {
    EXPECT_EQ(form.Find(name).BackColor(), 3) << name;
    EXPECT_EQ(form.Find(name).ForeColor(), 0) << name;
  }
}

TEST_F(HelpUtilsTest, OkHandsBackTheSelectedItemOfTheMode) {
  const struct {
    const char* caption;
    const char* list;
    int selected;
    const char* tag;
  } cases[] = {
      {"Index", "lstSearch", 0, "Alpha"},
      {"Index", "lstSearch", 2, "gamma"},
      {"History", "lstHistory", 1, "Alpha"},
      // Any other caption leaves Tag as it was.
      {"index", "lstSearch", 0, "Help"},
      {"", "lstSearch", 0, "Help"},
  };
  for (const auto& c : cases) {
    // lstSearch sorts these to Alpha, beta, gamma, so index 2 is gamma; lstHistory keeps the order
    // added, so index 1 is Alpha.
    for (const char* item : {"gamma", "Alpha", "beta"}) List(c.list).AddItem(item);
    List(c.list).SetSelectedIndex(c.selected);
    Dialog().SetCaption(c.caption);
    // The key is queued first because Show(true) returns only after the dialog has closed.
    vt.Key(term::key::Enter);
    Dialog().Show(true);
    // OK hides the dialog without unloading it, so that the caller can still read Tag.
    EXPECT_FALSE(Dialog().Visible()) << c.caption;
    EXPECT_EQ(Dialog().Tag(), c.tag) << c.caption << ' ' << c.selected;
    frmHelpUtils.Unload();
  }
}

TEST_F(HelpUtilsTest, CancelAndEscEmptyTheTag) {
  for (const bool esc : {false, true}) {
    // An item is selected so that an empty Tag cannot be put down to a missing selection.
    List("lstSearch").AddItem("Alpha");
    List("lstSearch").SetSelectedIndex(0);
    if (esc) {
      vt.Key(term::key::Escape);
    } else {
      // The button can be found only once the dialog is on screen, so the lookup runs from the
      // script, during Show.
      vt.Checkpoint([this] {
        const auto at = vt.Find("Cancel");
        ASSERT_TRUE(at);
        vt.Click(at->x, at->y);
      });
    }
    Dialog().Show(true);
    EXPECT_EQ(Dialog().Tag(), "") << (esc ? "Esc" : "Cancel");
    frmHelpUtils.Unload();
  }
}

TEST_F(HelpUtilsTest, CopyWithoutSelectionTakesAndSelectsTheWholeText) {
  const std::string text = "first line\r\nsecond line";
  ShowCopyMode(text);
  vt.Key(term::key::Enter);
  Dialog().Show(true);
  EXPECT_EQ(runtime.ClipboardText(), text);
  EXPECT_EQ(vt.Clipboard(), text);
  EXPECT_EQ(CopyArea().SelectionStart(), 0);
  // The length is 10 + 2 + 11 = 23, as the CR LF counts as two characters.
  EXPECT_EQ(CopyArea().SelectionLength(), static_cast<int>(text.size()));
  EXPECT_EQ(Dialog().Tag(), "Help");
}

TEST_F(HelpUtilsTest, CopyWithSelectionTakesOnlyTheSelection) {
  ShowCopyMode("first line\r\nsecond line");
  // Positions count from 0, so the word "line" in "first line" starts at 6.
  CopyArea().SetSelectionStart(6);
  CopyArea().SetSelectionLength(4);
  vt.Key(term::key::Enter);
  Dialog().Show(true);
  EXPECT_EQ(runtime.ClipboardText(), "line");
  EXPECT_EQ(CopyArea().SelectionLength(), 4);
}

TEST_F(HelpUtilsTest, DoubleClickIsOk) {
  for (const char* list : {"lstSearch", "lstHistory"}) {
    if (std::string(list) == "lstHistory") {
      Dialog().SetCaption("History");
      List("lstHistory").SetVisible(true);
      List("lstSearch").SetVisible(false);
    }
    for (const char* item : {"One", "Two"}) List(list).AddItem(item);
    // One is selected beforehand, so Two in Tag shows that the double-click moved the selection
    // before it acted as OK.
    List(list).SetSelectedIndex(0);
    vt.Checkpoint([this] {
      const auto at = vt.Find("Two");
      ASSERT_TRUE(at);
      vt.DoubleClick(at->x, at->y);
    });
    Dialog().Show(true);
    EXPECT_EQ(Dialog().Tag(), "Two") << list;
    frmHelpUtils.Unload();
  }
}

}  // namespace
}  // namespace qx::help
