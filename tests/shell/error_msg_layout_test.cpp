// frmErrorMsg as its layout builds it, with no handler changing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "forms/error_msg_layout.h"
#include "platform/screen/cell.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/runtime.h"
#include "support/expected_layout.h"
#include "support/layout_fixture.h"

namespace qx::forms {
namespace {

// name, index, kind, left, top, width, height, caption, tab index, tab stop, visible,
// enabled, back, fore
constexpr support::ExpectedControl kControls[] = {
    {"cmdOK", -1, ui::ControlKind::Button, 23, 6, 12, 3, "&OK", 0, true, true, true, 7, 0},
    {"lblErrorMsg", -1, ui::ControlKind::Label, 1, 1, 57, 5, "Error", 1, false, true, true, 7, 4},
};

using ErrorMsgLayoutTest = support::LayoutTest<ErrorMsgLayout>;

TEST_F(ErrorMsgLayoutTest, FormAttributes) {
  // name, caption, tag, left, top, width, height, client width, client height, control
  // box, AutoRedraw
  support::ExpectForm(Form(), {"frmErrorMsg", "Error", "", 9, 5, 61, 11, 59, 9, false, false});
}

TEST_F(ErrorMsgLayoutTest, ControlsInCreationOrder) {
  const ui::Form& form = Form();
  ASSERT_NO_FATAL_FAILURE(support::ExpectControls(form, kControls));
  const auto& ok = form.Get<ui::Button>("cmdOK");
  EXPECT_TRUE(ok.IsDefault());
  EXPECT_TRUE(ok.IsCancel());
  const auto& label = form.Get<ui::Label>("lblErrorMsg");
  EXPECT_EQ(label.Align(), ui::Alignment::Center);
  EXPECT_FALSE(label.Border());
  // OK is the only control that takes the focus.
  EXPECT_EQ(form.FirstFocus(), &ok);
  EXPECT_EQ(form.NextTabStop(false), &ok);
}

TEST_F(ErrorMsgLayoutTest, DrawnAsLaidOut) {
  ui::Form& form = Form();
  runtime.ShowModeless(form);
  runtime.Redraw();
  // Frame at 9,5; the client area starts at 10,6.
  EXPECT_NE(vt.Row(5).find("Error"), std::string::npos);
  // The label's caption on its first row (screen row 7, columns 11 to 67).
  const int x = static_cast<int>(vt.Row(7).find("Error"));
  ASSERT_GE(x, 0);
  const int leftMargin = x - 11, rightMargin = 11 + 57 - (x + 5);
  EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << "the caption is centred in the label";
  const screen::Attr attr = vt.Screen().At(x, 7).attr;
  EXPECT_EQ(screen::ForeOf(attr), 4);
  EXPECT_EQ(screen::BackOf(attr), 7);
  // The access key is drawn in its colour and the "&" is not shown.
  const auto ok = vt.Find("OK");
  ASSERT_TRUE(ok);
  EXPECT_GE(ok->x, 10 + 23);
  EXPECT_LT(ok->x + 1, 10 + 23 + 12);
  EXPECT_GE(ok->y, 6 + 6);
  EXPECT_LT(ok->y, 6 + 6 + 3);
  EXPECT_EQ(vt.Find("&OK"), std::nullopt);
  EXPECT_EQ(screen::ForeOf(vt.Screen().At(ok->x, ok->y).attr),
            runtime.GetAppearance(ui::Setting::AccessKeyColor));
}

}  // namespace
}  // namespace qx::forms
