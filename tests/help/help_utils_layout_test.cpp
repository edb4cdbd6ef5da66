// frmHelpUtils as its layout builds it, with no handler changing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_utils_layout.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/textbox.h"
#include "support/expected_layout.h"
#include "support/layout_fixture.h"

namespace qx::help {
namespace {

using K = ui::ControlKind;

// name, index, kind, left, top, width, height, caption, tab index, tab stop, visible
constexpr support::ExpectedControl kControls[] = {
    {"txtCopyArea", -1, K::TextBox, 1, 2, 45, 14, nullptr, 0, true, false},
    {"cmdOK", -1, K::Button, 40, 2, 12, 3, "OK", 3, true, true},
    {"cmdCancel", -1, K::Button, 40, 5, 12, 3, "Cancel", 4, true, true},
    {"lblSelectText", -1, K::Label, 1, 1, 38, 1, "Select text to copy to the Clipboard:", 5,
     false, false},
    {"lstSearch", -1, K::ListBox, 1, 2, 37, 14, nullptr, 1, true, true},
    {"lstHistory", -1, K::ListBox, 1, 2, 37, 14, nullptr, 2, true, false},
    {"lblSelectTopic", -1, K::Label, 1, 1, 26, 1, "Select topic to display:", 6, false, true},
};

using HelpUtilsLayoutTest = support::LayoutTest<HelpUtilsLayout>;

// The fields are matched by position, so the values must keep the order listed below. The client
// size is the outer size less a frame cell on each side: 55 by 18 gives 53 by 16.
TEST_F(HelpUtilsLayoutTest, FormAttributes) {
  // name, caption, tag, left, top, width, height, client width, client height, control
  // box, AutoRedraw
  support::ExpectForm(Form(),
                      {"frmHelpUtils", "Index", "Help", 14, 3, 55, 18, 53, 16, true, false});
}

TEST_F(HelpUtilsLayoutTest, ControlsInCreationOrder) {
  // A fatal assertion inside a helper returns only from that helper; this wrapper makes it end the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(support::ExpectControls(Form(), kControls));
}

// Covers what the control table has no column for: button roles, sorting, line mode, border and
// alignment.
TEST_F(HelpUtilsLayoutTest, ControlDetails) {
  const ui::Form& form = Form();
  EXPECT_TRUE(form.Get<ui::Button>("cmdOK").IsDefault());
  EXPECT_FALSE(form.Get<ui::Button>("cmdOK").IsCancel());
  EXPECT_TRUE(form.Get<ui::Button>("cmdCancel").IsCancel());
  EXPECT_FALSE(form.Get<ui::Button>("cmdCancel").IsDefault());
  const auto& area = form.Get<ui::TextBox>("txtCopyArea");
  EXPECT_TRUE(area.MultiLine());
  EXPECT_EQ(area.Text(), "");
  EXPECT_TRUE(form.Get<ui::ListBox>("lstSearch").Sorted());
  // Only lstSearch sorts. The two lists share the same place and size, so this flag is easy to set
  // on the wrong one.
  EXPECT_FALSE(form.Get<ui::ListBox>("lstHistory").Sorted());
  EXPECT_EQ(form.Get<ui::ListBox>("lstSearch").ListCount(), 0);
  EXPECT_EQ(form.Get<ui::ListBox>("lstHistory").ListCount(), 0);
  EXPECT_FALSE(form.Get<ui::Label>("lblSelectText").Border());
  EXPECT_EQ(form.Get<ui::Label>("lblSelectTopic").Align(), ui::Alignment::Left);
}

// Follows the tab indexes 0 to 4 and not the creation order, in which both buttons come before the
// lists.
TEST_F(HelpUtilsLayoutTest, TabOrderIsTextAreaListsOkCancel) {
  ui::Form& form = Form();
  // With every tab stop visible the order is the layout's; as loaded, only the topic
  // list and the buttons are visible.
  form.Find("txtCopyArea").SetVisible(true);
  form.Find("lstHistory").SetVisible(true);
  runtime.ShowModeless(form);
  // The walk needs a known start, since each step asks for the stop after the active control.
  form.SetActiveControl(&form.Find("txtCopyArea"));
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    order.push_back(form.NextTabStop(false)->Name());
    // Moving the focus is what advances the walk; without it each turn would give the same name.
    form.SetActiveControl(form.NextTabStop(false));
  }
  // The text area, where the walk began, comes last: from cmdCancel the order wraps to the lowest
  // tab index.
  EXPECT_EQ(order, (std::vector<std::string>{"lstSearch", "lstHistory", "cmdOK", "cmdCancel",
                                             "txtCopyArea"}));
}

// Works on a form that is not shown, so the sorting is done as items are added and does not depend
// on drawing.
TEST_F(HelpUtilsLayoutTest, SortedListInsertsInCollatingOrder) {
  auto& list = Form().Get<ui::ListBox>("lstSearch");
  for (const char* item : {"beta", "Alpha", "gamma"}) list.AddItem(item);
  // Fatal, so that the indexes below are not read from a list that is too short.
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "Alpha");
  EXPECT_EQ(list.List(1), "beta");
  EXPECT_EQ(list.List(2), "gamma");
}

TEST_F(HelpUtilsLayoutTest, DrawnInIndexMode) {
  ui::Form& form = Form();
  runtime.ShowModeless(form);
  // Draws the form into the terminal before its text is searched.
  runtime.Redraw();
  // Row 3 is the form's own Top, where the frame carries the caption.
  EXPECT_NE(vt.Row(3).find("Index"), std::string::npos);
  EXPECT_TRUE(vt.Find("Select topic to display:"));
  // This label shares its place with the visible one, so finding its text would mean that the form
  // came up in the wrong mode. Only the start is sought, enough to tell the two apart.
  EXPECT_FALSE(vt.Find("Select text to copy"));
  EXPECT_TRUE(vt.Find("OK"));
  EXPECT_TRUE(vt.Find("Cancel"));
}

}  // namespace
}  // namespace qx::help
