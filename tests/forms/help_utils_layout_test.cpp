// frmHelpUtils as its layout builds it, with no handler changing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/help_utils_layout.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/textbox.h"

namespace qx::forms {
namespace {

// GoogleTest builds a new fixture for each test, so a control made visible or an item added in one
// test does not reach the next.
class HelpUtilsLayoutTest : public ::testing::Test {
 protected:
  HelpUtilsLayoutTest() { runtime.Register(HelpUtilsLayout(), noHandlers); }
  // Gives the form by name without putting it on screen: FormAttributes still finds it invisible,
  // and the tests that need focus or drawing call ShowModeless themselves.
  ui::Form& Form() { return runtime.Touch("frmHelpUtils"); }

  const ui::FormHandlers noHandlers{};
  // Must stay declared before runtime. Members are built in declaration order and destroyed in
  // reverse, so the terminal exists when runtime is given it and outlives it.
  term::VirtualTerminal vt{80, 25};
  ui::Runtime runtime{vt, vt};
};

TEST_F(HelpUtilsLayoutTest, FormAttributes) {
  const ui::Form& form = Form();
  EXPECT_EQ(form.Name(), "frmHelpUtils");
  EXPECT_EQ(form.Caption(), "Index");
  EXPECT_EQ(form.Tag(), "Help");
  EXPECT_EQ(form.Left(), 14);
  EXPECT_EQ(form.Top(), 3);
  EXPECT_EQ(form.Width(), 55);
  EXPECT_EQ(form.Height(), 18);
  // The frame takes one cell on each side: 55 - 2 = 53 columns and 18 - 2 = 16 rows.
  EXPECT_EQ(form.ClientWidth(), 53);
  EXPECT_EQ(form.ClientHeight(), 16);
  EXPECT_TRUE(form.ControlBox());
  EXPECT_FALSE(form.AutoRedraw());
  EXPECT_EQ(form.BackColor(), 7);
  EXPECT_EQ(form.ForeColor(), 0);
  EXPECT_FALSE(form.Visible());
}

// What one control should look like. A null caption means the caption is not compared, as for the
// text box and the two lists.
struct Row {
  const char* name;
  ui::ControlKind kind;
  int left, top, width, height;
  const char* caption;
  bool visible;
  int tabIndex;
  bool tabStop;
};

// Rows are matched by position, so they must stand in creation order, which is not the tab order:
// cmdOK is created second but has tab index 3.
TEST_F(HelpUtilsLayoutTest, ControlsInCreationOrder) {
  using K = ui::ControlKind;
  const Row rows[] = {
      {"txtCopyArea", K::TextBox, 1, 2, 45, 14, nullptr, false, 0, true},
      {"cmdOK", K::Button, 40, 2, 12, 3, "OK", true, 3, true},
      {"cmdCancel", K::Button, 40, 5, 12, 3, "Cancel", true, 4, true},
      {"lblSelectText", K::Label, 1, 1, 38, 1, "Select text to copy to the Clipboard:", false, 5, false},
      {"lstSearch", K::ListBox, 1, 2, 37, 14, nullptr, true, 1, true},
      {"lstHistory", K::ListBox, 1, 2, 37, 14, nullptr, false, 2, true},
      {"lblSelectTopic", K::Label, 1, 1, 26, 1, "Select topic to display:", true, 6, false},
  };
  const ui::Form& form = Form();
  // Fatal on purpose: with fewer controls than rows, the loop below would index past the end.
  ASSERT_EQ(form.Controls().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const ui::Control& c = *form.Controls()[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.Name(), r.name);
    // Compares addresses, so looking a control up by name must give the very object that stands at
    // this position, not an equal one.
    EXPECT_EQ(&form.Find(r.name), &c);
    EXPECT_EQ(c.Kind(), r.kind);
    EXPECT_EQ(c.Left(), r.left);
    EXPECT_EQ(c.Top(), r.top);
    EXPECT_EQ(c.Width(), r.width);
    EXPECT_EQ(c.Height(), r.height);
    if (r.caption) {
      EXPECT_EQ(c.Caption(), r.caption);
    }
    EXPECT_EQ(c.BackColor(), 7);
    EXPECT_EQ(c.ForeColor(), 0);
    EXPECT_EQ(c.Visible(), r.visible);
    EXPECT_TRUE(c.Enabled());
    EXPECT_EQ(c.TabIndex(), r.tabIndex);
    EXPECT_EQ(c.TabStop(), r.tabStop);
  }
}

TEST_F(HelpUtilsLayoutTest, ControlDetails) {
  const ui::Form& form = Form();
  // Each button is checked for both roles, so that swapping them, or giving one button both,
  // fails.
  EXPECT_TRUE(form.Get<ui::Button>("cmdOK").IsDefault());
  EXPECT_FALSE(form.Get<ui::Button>("cmdOK").IsCancel());
  EXPECT_TRUE(form.Get<ui::Button>("cmdCancel").IsCancel());
  EXPECT_FALSE(form.Get<ui::Button>("cmdCancel").IsDefault());
  const auto& area = form.Get<ui::TextBox>("txtCopyArea");
  EXPECT_TRUE(area.MultiLine());
  EXPECT_EQ(area.Text(), "");
  EXPECT_TRUE(form.Get<ui::ListBox>("lstSearch").Sorted());
  EXPECT_FALSE(form.Get<ui::ListBox>("lstHistory").Sorted());
  EXPECT_EQ(form.Get<ui::ListBox>("lstSearch").ListCount(), 0);
  EXPECT_EQ(form.Get<ui::ListBox>("lstHistory").ListCount(), 0);
  EXPECT_FALSE(form.Get<ui::Label>("lblSelectText").Border());
  EXPECT_EQ(form.Get<ui::Label>("lblSelectTopic").Align(), ui::Alignment::Left);
}

TEST_F(HelpUtilsLayoutTest, TabOrderIsTextAreaListsOkCancel) {
  ui::Form& form = Form();
  // With every tab stop visible the order is the layout's; as loaded, only the topic
  // list and the buttons are visible.
  form.Find("txtCopyArea").SetVisible(true);
  // A hidden control cannot take the focus, so without these two calls the walk would pass over
  // the text area and the history list.
  form.Find("lstHistory").SetVisible(true);
  runtime.ShowModeless(form);
  form.SetActiveControl(&form.Find("txtCopyArea"));
  std::vector<std::string> order;
  // Five steps for five tab stops. The start, txtCopyArea, is not recorded first, so it comes last
  // and shows the wrap from cmdCancel. The labels have tab indexes 5 and 6 but are no tab stops,
  // so they do not appear.
  for (int i = 0; i < 5; ++i) {
    order.push_back(form.NextTabStop(false)->Name());
    form.SetActiveControl(form.NextTabStop(false));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"lstSearch", "lstHistory", "cmdOK", "cmdCancel",
                                             "txtCopyArea"}));
}

TEST_F(HelpUtilsLayoutTest, SortedListInsertsInCollatingOrder) {
  auto& list = Form().Get<ui::ListBox>("lstSearch");
  // Added out of order on purpose: Alpha has to go in before beta, which moves from index 0 to 1.
  for (const char* item : {"beta", "Alpha", "gamma"}) list.AddItem(item);
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "Alpha");
  EXPECT_EQ(list.List(1), "beta");
  EXPECT_EQ(list.List(2), "gamma");
}

TEST_F(HelpUtilsLayoutTest, DrawnInIndexMode) {
  ui::Form& form = Form();
  runtime.ShowModeless(form);
  runtime.Redraw();
  // The form's Top is 3 and its caption stands in the top frame row, so screen rows count as Top
  // does.
  EXPECT_NE(vt.Row(3).find("Index"), std::string::npos);
  EXPECT_TRUE(vt.Find("Select topic to display:"));
  // Both labels sit at column 1, row 1 of the client area and only one is visible; showing both
  // would draw one over the other.
  EXPECT_FALSE(vt.Find("Select text to copy"));
  EXPECT_TRUE(vt.Find("OK"));
  EXPECT_TRUE(vt.Find("Cancel"));
}

}  // namespace
}  // namespace qx::forms
