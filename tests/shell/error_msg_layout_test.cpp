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

namespace qx::forms {
namespace {

class ErrorMsgLayoutTest : public ::testing::Test {
 protected:
  ErrorMsgLayoutTest() { runtime.Register(ErrorMsgLayout(), noHandlers); }
  ui::Form& Form() { return runtime.Touch("frmErrorMsg"); }

  const ui::FormHandlers noHandlers{};  // outlives the runtime, as registration needs
  term::VirtualTerminal vt{80, 25};
  ui::Runtime runtime{vt, vt};
};

TEST_F(ErrorMsgLayoutTest, FormAttributes) {
  const ui::Form& form = Form();
  EXPECT_EQ(form.Caption(), "Error");
  EXPECT_EQ(form.Tag(), "");
  EXPECT_EQ(form.Left(), 9);
  EXPECT_EQ(form.Top(), 5);
  EXPECT_EQ(form.Width(), 61);
  EXPECT_EQ(form.Height(), 11);
  EXPECT_EQ(form.ClientWidth(), 59);
  EXPECT_EQ(form.ClientHeight(), 9);
  EXPECT_FALSE(form.ControlBox());
  EXPECT_FALSE(form.AutoRedraw());
  EXPECT_FALSE(form.Visible());
}

struct ControlRow {
  const char* name;
  ui::ControlKind kind;
  int left, top, width, height;
  const char* caption;
  int back, fore;
  int tabIndex;
  bool tabStop;
};

TEST_F(ErrorMsgLayoutTest, ControlsInCreationOrder) {
  const ControlRow rows[] = {
      {"cmdOK", ui::ControlKind::Button, 23, 6, 12, 3, "&OK", 7, 0, 0, true},
      {"lblErrorMsg", ui::ControlKind::Label, 1, 1, 57, 5, "Error", 7, 4, 1, false},
  };
  const ui::Form& form = Form();
  ASSERT_EQ(form.Controls().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const ControlRow& r = rows[i];
    const ui::Control& c = *form.Controls()[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.Name(), r.name);
    EXPECT_EQ(&form.Find(r.name), &c);
    EXPECT_EQ(c.Index(), -1);
    EXPECT_EQ(c.Kind(), r.kind);
    EXPECT_EQ(c.Left(), r.left);
    EXPECT_EQ(c.Top(), r.top);
    EXPECT_EQ(c.Width(), r.width);
    EXPECT_EQ(c.Height(), r.height);
    EXPECT_EQ(c.Caption(), r.caption);
    EXPECT_EQ(c.BackColor(), r.back);
    EXPECT_EQ(c.ForeColor(), r.fore);
    EXPECT_TRUE(c.Visible());
    EXPECT_TRUE(c.Enabled());
    EXPECT_EQ(c.TabIndex(), r.tabIndex);
    EXPECT_EQ(c.TabStop(), r.tabStop);
    EXPECT_EQ(c.Container(), nullptr);
  }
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
