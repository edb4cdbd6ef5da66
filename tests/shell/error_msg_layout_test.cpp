// frmErrorMsg as its layout builds it, with no handler changing it.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/screen/cell.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/runtime.h"
#include "shell/error_dialog_legend.h"
#include "shell/error_msg_layout.h"
#include "support/expected_layout.h"
#include "support/golden_screen.h"
#include "support/layout_fixture.h"

namespace qx::shell {
namespace {

// name, index, kind, left, top, width, height, caption, tab index, tab stop, visible,
// enabled, back, fore
constexpr support::ExpectedControl kControls[] = {
    {"cmdOK", -1, ui::ControlKind::Button, 23, 6, 12, 3, "&OK", 0, true, true, true, 7, 0},
    {"lblErrorMsg", -1, ui::ControlKind::Label, 1, 1, 57, 5, "Error", 1, false, true, true, 7, 4},
};

using ErrorMsgLayoutTest = support::LayoutTest<ErrorMsgLayout>;

// The client area is the form without its one-cell frame: 61 by 11 outside leaves 59 by 9 inside.
// The form's left and top count from the screen's corner, while the controls' positions in
// kControls count from the client area's, so a control at 1,1 is drawn at 11,7.
TEST_F(ErrorMsgLayoutTest, FormAttributes) {
  // name, caption, tag, left, top, width, height, client width, client height, control
  // box, AutoRedraw
  support::ExpectForm(Form(), {"frmErrorMsg", "Error", "", 9, 5, 61, 11, 59, 9, false, false});
}

// The table is matched in creation order, so kControls lists cmdOK before the label. Properties
// that ExpectedControl has no column for, such as the default and cancel flags and the alignment,
// are checked one by one afterwards.
TEST_F(ErrorMsgLayoutTest, ControlsInCreationOrder) {
  const ui::Form& form = Form();
  // A fatal failure in a helper returns only from the helper. The macro ends this test as well, so
  // the lookups by name below do not run on a form whose controls already differ from the table.
  ASSERT_NO_FATAL_FAILURE(support::ExpectControls(form, kControls));
  const auto& ok = form.Get<ui::Button>("cmdOK");
  // Both flags sit on the one button, so Enter and Esc each have a way to close the dialog;
  // errormsg_test.cpp presses both.
  EXPECT_TRUE(ok.IsDefault());
  EXPECT_TRUE(ok.IsCancel());
  const auto& label = form.Get<ui::Label>("lblErrorMsg");
  // Centring is what puts the caption in the middle of the golden screen: "Error" is 5 wide in a
  // label of 57, which leaves 26 blanks on each side, so it starts at column 11 + 26 = 37.
  EXPECT_EQ(label.Align(), ui::Alignment::Center);
  // A border would take cells from the text. Without one the message starts on the label's first
  // row, and a label 30 wide can hold a line of 30 characters.
  EXPECT_FALSE(label.Border());
  // OK is the only control that takes the focus.
  EXPECT_EQ(form.FirstFocus(), &ok);
  // Moving on from OK comes round to OK itself. The label has tab index 1 but is no tab stop, so
  // the search passes over it. The addresses are compared, which shows it is the same control and
  // not just an equal one.
  EXPECT_EQ(form.NextTabStop(false), &ok);
}

// As laid out, before any handler sizes it: the frame at 9,5, 61 by 11; the message
// centred in red on the label's first row (the label 57 by 5 at 1,1 of the client area);
// OK, the default button with the focus, 12 by 3 at 23,6, its access key in its colour.
constexpr std::string_view kErrorDialog[] = {
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░┌────────────────────────── Error ──────────────────────────┐░░░░░░░░░░",
    "░░░░░░░░░│                                                           │░░░░░░░░░░",
    "░░░░░░░░░│                           Error                           │░░░░░░░░░░",
    "░░░░░░░░░│                                                           │░░░░░░░░░░",
    "░░░░░░░░░│                                                           │░░░░░░░░░░",
    "░░░░░░░░░│                                                           │░░░░░░░░░░",
    "░░░░░░░░░│                                                           │░░░░░░░░░░",
    "░░░░░░░░░│                       ╔══════════╗                        │░░░░░░░░░░",
    "░░░░░░░░░│                       ║    OK    ║                        │░░░░░░░░░░",
    "░░░░░░░░░│                       ╚══════════╝                        │░░░░░░░░░░",
    "░░░░░░░░░└───────────────────────────────────────────────────────────┘░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
};
// One letter a cell, in the same 80 by 25 grid as the glyphs, read through kErrorDialogLegend. The
// label is red over its whole 57 by 5, blanks included, so this grid shows its extent where the
// glyphs cannot. The title's colour covers " Error " with its blanks, 7 cells. The button's light
// edge is its left column and the first 11 cells of its top row; its top right corner already
// belongs to the dark edge. The shadow lies two columns to the right and one row down, so the
// form's top row has none beside it.
constexpr std::string_view kErrorDialogColours[] = {
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".........wwwwwwwwwwwwwwwwwwwwwwwwwwwTTTTTTTwwwwwwwwwwwwwwwwwwwwwwwwwww..........",
    ".........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::........",
    ".........wwrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrww::........",
    ".........wwrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrww::........",
    ".........wwrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrww::........",
    ".........wwrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrww::........",
    ".........wwrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrww::........",
    ".........wwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHwwwwwwwwwwwwwwwwwwwwwwwwww::........",
    ".........wwwwwwwwwwwwwwwwwwwwwwwwHwwwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::........",
    ".........wwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::........",
    ".........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::........",
    "...........:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::........",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
};

// Guards the layout's own look, apart from the sizing that errormsg_test.cpp checks: here the
// label keeps its 57 by 5 and its placeholder caption.
TEST_F(ErrorMsgLayoutTest, DrawnAsLaidOut) {
  ui::Form& form = Form();
  // Shown modeless, the form stays up while the test goes on. A modal dialog would hold the test
  // in the call until some input closed it, and no input is scripted here.
  runtime.ShowModeless(form);
  // The screen is compared straight away, so the drawing is asked for explicitly and not left to a
  // later pass of an event loop.
  runtime.Redraw();
  // Glyphs and colours are compared apart, so a failure tells whether the shape or an attribute
  // changed.
  EXPECT_TRUE(support::ShowsGlyphs(vt.Screen(), kErrorDialog));
  EXPECT_TRUE(
      support::ShowsColours(vt.Screen(), kErrorDialogColours, test::kErrorDialogLegend));
}

}  // namespace
}  // namespace qx::shell
