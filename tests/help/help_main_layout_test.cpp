// frmHelpMain as its layout builds it, with no handler changing it.
#include <gtest/gtest.h>

#include <string>

#include "help/help_main_layout.h"
#include "platform/lang/error.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/scrollbar.h"
#include "support/expected_layout.h"
#include "support/layout_fixture.h"

namespace qx::help {
namespace {

using K = ui::ControlKind;

// name, index, kind, left, top, width, height, caption, tab index, tab stop, visible,
// enabled, back, fore
constexpr support::ExpectedControl kControls[] = {
    {"hscHelp", -1, K::HScrollBar, 1, 22, 78, 1, nullptr, 6, false, false, true, 7, 0},
    {"vscHelp", -1, K::VScrollBar, 79, 5, 1, 17, nullptr, 7, false, true, true, 7, 0},
    {"pctBackground", -1, K::PictureBox, 1, 3, 76, 20, nullptr, 0, true, true, true, 7, 1},
    {"cmdCancel", -1, K::Button, 62, 0, 12, 3, "&Cancel", 5, false, true, true, 7, 0},
    {"cmdContents", -1, K::Button, 2, 0, 12, 3, "C&ontents", 1, false, true, false, 7, 0},
    {"cmdIndex", -1, K::Button, 17, 0, 12, 3, "&Index ", 2, false, true, false, 7, 0},
    {"cmdBack", -1, K::Button, 32, 0, 12, 3, "&Back", 3, false, true, false, 7, 0},
    {"cmdHistory", -1, K::Button, 47, 0, 12, 3, "&History ", 4, false, true, false, 7, 0},
};

using HelpMainLayoutTest = support::LayoutTest<HelpMainLayout>;

TEST_F(HelpMainLayoutTest, FormAttributes) {
  // name, caption, tag, left, top, width, height, client width, client height, control
  // box, AutoRedraw
  support::ExpectForm(Form(), {"frmHelpMain", "Help", "Help", 2, 4, 77, 20, 75, 18, false, true});
}

TEST_F(HelpMainLayoutTest, ControlsInCreationOrder) {
  ASSERT_NO_FATAL_FAILURE(support::ExpectControls(Form(), kControls));
}

TEST_F(HelpMainLayoutTest, CaptionsKeepTheirTrailingBlanks) {
  const ui::Form& form = Form();
  EXPECT_EQ(form.Find("cmdIndex").Caption().size(), 7u);
  EXPECT_EQ(form.Find("cmdHistory").Caption().size(), 9u);
}

TEST_F(HelpMainLayoutTest, NoButtonIsDefaultOrCancel) {
  const ui::Form& form = Form();
  for (const char* name : {"cmdCancel", "cmdContents", "cmdIndex", "cmdBack", "cmdHistory"}) {
    const auto& button = form.Get<ui::Button>(name);
    EXPECT_FALSE(button.IsDefault()) << name;
    EXPECT_FALSE(button.IsCancel()) << name;
  }
}

TEST_F(HelpMainLayoutTest, ScrollBarsAreAttachedWithTheirRanges) {
  const ui::Form& form = Form();
  const struct {
    const char* name;
    bool vertical;
    int largeChange;
  } bars[] = {{"hscHelp", false, 20}, {"vscHelp", true, 1}};
  for (const auto& b : bars) {
    const auto& bar = form.Get<ui::ScrollBar>(b.name);
    SCOPED_TRACE(b.name);
    EXPECT_EQ(bar.Vertical(), b.vertical);
    EXPECT_TRUE(bar.Attached());
    EXPECT_EQ(bar.Min(), 1);
    EXPECT_EQ(bar.Max(), 32767);
    EXPECT_EQ(bar.Value(), 1);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), b.largeChange);
  }
}

TEST_F(HelpMainLayoutTest, TextAreaIsTheOnlyTabStop) {
  ui::Form& form = Form();
  const auto& text = form.Get<ui::PictureBox>("pctBackground");
  EXPECT_TRUE(text.AutoRedraw());
  EXPECT_FALSE(text.Border());
  runtime.ShowModeless(form);
  EXPECT_EQ(form.FirstFocus(), &text);
  EXPECT_EQ(form.NextTabStop(false), &text);
  EXPECT_EQ(form.NextTabStop(true), &text);
}

TEST_F(HelpMainLayoutTest, AttachedScrollBarRefusesGeometry) {
  auto& bar = Form().Get<ui::ScrollBar>("vscHelp");
  const int top = bar.Top();
  try {
    bar.SetTop(3);
    ADD_FAILURE() << "setting Top of an attached scroll bar succeeded";
  } catch (const lang::Error& e) {
    EXPECT_EQ(e.code(), lang::ErrorCode::PropertyReadOnly);
    EXPECT_STREQ(e.what(), "Property is read-only");
  }
  EXPECT_EQ(bar.Top(), top);
  for (auto set : {&ui::ScrollBar::SetLeft, &ui::ScrollBar::SetWidth, &ui::ScrollBar::SetHeight})
    EXPECT_THROW((bar.*set)(2), lang::Error);
}

TEST_F(HelpMainLayoutTest, ScrollBarsMoveWithTheFrame) {
  ui::Form& form = Form();
  runtime.ShowModeless(form);
  form.Move(3, 2, 60, 15);
  const auto v = form.Find("vscHelp").ScreenRect();
  const auto h = form.Find("hscHelp").ScreenRect();
  // The vertical bar runs down the right frame edge inside the corners, the horizontal
  // one along the bottom edge.
  EXPECT_EQ(v.x, 3 + 60 - 1);
  EXPECT_GT(v.y, 2);
  EXPECT_LE(v.y + v.height, 2 + 15 - 1);
  EXPECT_EQ(h.y, 2 + 15 - 1);
  EXPECT_GT(h.x, 3);
  EXPECT_LE(h.x + h.width, 3 + 60 - 1);
}

TEST_F(HelpMainLayoutTest, DrawnAsLaidOut) {
  ui::Form& form = Form();
  runtime.ShowModeless(form);
  runtime.Redraw();
  // Frame at row 4, client area from row 5 and column 3; the button captions in the
  // middle row of the button row, without their "&".
  const std::string buttons = vt.Row(6);
  for (const char* caption : {"Contents", "Index", "Back", "History", "Cancel"})
    EXPECT_NE(buttons.find(caption), std::string::npos) << caption;
  EXPECT_EQ(vt.Text().find('&'), std::string::npos);
  EXPECT_NE(vt.Row(4).find("Help"), std::string::npos);
  // The enabled Cancel button shows its access key in the access key colour.
  const auto cancel = vt.Find("Cancel");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(screen::ForeOf(vt.Screen().At(cancel->x, cancel->y).attr),
            runtime.GetAppearance(ui::Setting::AccessKeyColor));
  // The text area below the buttons: white, blue text.
  EXPECT_EQ(screen::BackOf(vt.Screen().At(3 + 1, 5 + 3).attr), 7);
}

}  // namespace
}  // namespace qx::help
