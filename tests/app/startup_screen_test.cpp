// The screen at start-up: the appearance settings, and the caller's screen kept as the
// desktop around our window.
#include <string>

#include "app/app_fixture.h"
#include "platform/screen/buffer.h"
#include "platform/ui/runtime.h"

namespace qx::test {
namespace {

constexpr std::string_view kHelpFile = ".TOPIC:\r\nContents\r\nThe contents topic.\r\n";

TEST_F(AppTest, AppearanceSettingsAreThoseOfTheProgram) {
  struct Expected {
    ui::Setting setting;
    int value;
  };
  const Expected table[] = {
      {ui::Setting::AccessKeyColor, 15},       {ui::Setting::BorderBackColor, 7},
      {ui::Setting::BorderForeColor, 0},       {ui::Setting::WindowShadows, -1},
      {ui::Setting::ButtonAccentColor, 0},     {ui::Setting::DesktopBackColor, 0},
      {ui::Setting::DesktopForeColor, 0},      {ui::Setting::DesktopPattern, 0},
      {ui::Setting::DisabledForeColor, 8},     {ui::Setting::MenuBackColor, 7},
      {ui::Setting::MenuForeColor, 0},         {ui::Setting::MenuSelectedBackColor, 0},
      {ui::Setting::MenuSelectedForeColor, 7}, {ui::Setting::ScrollBarBackColor, 7},
      {ui::Setting::ScrollBarForeColor, 0},    {ui::Setting::ThreeDLook, -1},
      {ui::Setting::ActiveTitleBackColor, 5},  {ui::Setting::ActiveTitleForeColor, 15},
  };
  static_assert(std::size(table) == ui::kSettingCount);
  WriteFile("QX.HLP", std::string(kHelpFile));
  int checks = 0;
  vt.Checkpoint([&] {
      const ui::Runtime& rt = ui::Runtime::Current();
      for (const Expected& e : table) {
        EXPECT_EQ(rt.GetAppearance(e.setting), e.value) << "setting " << static_cast<int>(e.setting);
      }
      // The focused window's title: bright white on magenta.
      const auto title = vt.Find("Help: Contents");
      ASSERT_TRUE(title);
      const screen::Attr attr = vt.Screen().At(title->x, title->y).attr;
      EXPECT_EQ(screen::ForeOf(attr), 15);
      EXPECT_EQ(screen::BackOf(attr), 5);
      ++checks;
    })
      .Key(term::key::Escape);
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(checks, 1);
}

TEST_F(AppTest, CallersScreenStaysVisibleAroundTheWindow) {
  // A caller's screen that differs in every cell of the rows the window leaves free.
  screen::ScreenBuffer caller(80, 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      caller.At(x, y) = {static_cast<std::uint8_t>('A' + (x + y) % 26),
                         screen::MakeAttr((x + 1) % 16, y % 8)};
    }
  }
  vt.SetSnapshot(caller);
  WriteFile("QX.HLP", std::string(kHelpFile));
  int checks = 0;
  vt.Checkpoint([&] {
      ASSERT_TRUE(ShowsText("Help: Contents"));
      // The help window (20 rows, centred) and its shadow lie within rows 2 to 22.
      for (int y : {0, 1, 23, 24}) {
        for (int x = 0; x < 80; ++x) {
          ASSERT_EQ(vt.Screen().At(x, y), caller.At(x, y)) << "cell " << x << "," << y;
        }
      }
      ++checks;
    })
      .Key(term::key::Escape);
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(checks, 1);
}

}  // namespace
}  // namespace qx::test
