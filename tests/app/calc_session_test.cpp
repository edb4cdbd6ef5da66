// The calculator as its user meets it: "digitron" handed over, keys typed and buttons
// clicked on the virtual terminal, the readout read off the screen, "&Hide" to end.
#include <stdlib.h>

#include <clocale>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/app_fixture.h"
#include "calc/calc_layout.h"
#include "platform/lang/text.h"
#include "platform/ui/runtime.h"
#include "support/compiled_locale.h"

namespace qx::test {
namespace {

constexpr std::string_view kHelpFile = ".TOPIC:\r\nContents\r\nThe contents topic.\r\n";

// On 80 by 25 the window is centred at Left 2, Top 1.
constexpr int kFormLeft = 2, kFormTop = 1;

const ui::ControlLayout& SpecOf(std::string_view name, int element = -1) {
  for (const ui::ControlLayout& c : calc::CalcLayout().controls) {
    if (c.name == name && (element < 0 || c.index == element)) return c;
  }
  throw std::invalid_argument("no control " + std::string(name));
}

// A control's screen rectangle, from the layout and the window's position.
screen::Rect ScreenRect(std::string_view name, int element = -1) {
  const ui::ControlLayout& c = SpecOf(name, element);
  int x = kFormLeft + 1 + c.left, y = kFormTop + 1 + c.top;
  if (!c.container.empty()) {
    const ui::ControlLayout& box = SpecOf(c.container);
    x += box.left + 1;  // inside its border
    y += box.top + 1;
  }
  return {x, y, c.width, c.height};
}

screen::Point Centre(std::string_view name, int element = -1) {
  const screen::Rect r = ScreenRect(name, element);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class CalcSessionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", std::string(kHelpFile));
    WriteFile("QXHELP.TMP", "digitron\r\n");
  }

  // The text inside the readout's border on the row between its frame lines.
  std::string ScreenReadout() const {
    const screen::Rect r = ScreenRect("lblReadout");
    return lang::Trim(vt.Row(r.y + 1).substr(r.x + 1, r.width - 2));
  }

  void Click(std::string_view name, int element = -1) {
    const screen::Point p = Centre(name, element);
    vt.Click(p.x, p.y);
  }

  void ExpectReadout(const std::string& expected) {
    vt.Checkpoint([this, expected] {
      EXPECT_EQ(ScreenReadout(), expected);
      // Right-aligned: its last character in the last column inside the border.
      const screen::Rect r = ScreenRect("lblReadout");
      EXPECT_NE(vt.Row(r.y + 1)[r.x + r.width - 2], ' ') << expected;
    });
  }

  void HideAndExpectCleanEnd() {
    Click("cmdCancelCalc");
    const shell::Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.message, "");
    EXPECT_FALSE(Exists("QXHELP.TMP"));
  }
};

TEST_F(CalcSessionTest, TypedKeysReachTheKeypadFromTheStart) {
  const struct {
    std::string keys, readout;
  } cases[] = {
      {"12+30=", "42"},
      {"\x1b" "5+3\r", "8"},
      {"\x1b" "1/3=", ".333333333333333"},
      {"\x1b" "2.5*4=", "10"},
      {"\x1b" "1,5+1=", "2.5"},
      {"\x1b" "200+10%", "20"},
      {"\x1b" "5+123\b4=", "9"},
      {"\x1b" "99999999*99999999=", "9.9999998D+15"},
      // Letters, blanks and other characters are ignored, also the captions' access keys.
      {"\x1b" "7hHcCeEfmdx !?", "7"},
  };
  vt.Checkpoint([] {
    ui::Form& form = ui::Runtime::Current().Touch("frmCalc");
    ASSERT_NE(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.ActiveControl()->Name(), "pctKeyTrap");
  });
  for (const auto& c : cases) {
    vt.Type(c.keys);
    ExpectReadout(c.readout);
  }
  vt.Key(term::key::F1).Key(term::key::Left).Key(term::key::Home);
  ExpectReadout("7");
  HideAndExpectCleanEnd();
}

TEST_F(CalcSessionTest, TheWindowCentresAgainOnAResize) {
  vt.Resize(300, 100).Checkpoint([] {
    const ui::Form& form = ui::Runtime::Current().Touch("frmCalc");
    EXPECT_EQ(form.Left(), (300 - form.Width()) / 2);
    EXPECT_EQ(form.Top(), (100 - form.Height()) / 2);
  });
  vt.Resize(80, 25);
  vt.Type("6*7=");
  ExpectReadout("42");
  HideAndExpectCleanEnd();
}

TEST_F(CalcSessionTest, KeypadByMouse) {
  Click("cmdNumber", 7);
  Click("cmdOperator", 2);
  Click("cmdNumber", 6);
  Click("cmdOperator", 4);
  ExpectReadout("42");
  Click("cmdCancel");
  Click("cmdNumber", 1);
  Click("cmdDecimal");
  Click("cmdNumber", 5);
  Click("cmdOperator", 0);
  Click("cmdNumber", 2);
  Click("cmdPercent");
  ExpectReadout(".03");
  Click("cmdCancelEntry");
  ExpectReadout("0");
  vt.Type("9=");  // the keyboard still reaches the key trap after the clicks
  ExpectReadout("10.5");
  HideAndExpectCleanEnd();
}

// Each category by its access key and by the mouse: its panel shows, the others not,
// and a conversion clicked there acts on the readout.
TEST_F(CalcSessionTest, CategoriesAndConversions) {
  const struct {
    char accessKey;
    const char* category;
    const char* panelButton;  // a caption only that panel shows
    const char* typed;
    const char* conversion;
    int element;
    const char* readout;
  } cases[] = {
      {'p', "ConversionPressure", "MPa->psi", "2", "PressureMPapsi", 0, "290"},
      {'w', "ConversionPower", "kW->BTU/min", "1", "PowerHPBTUm", 1, "42.4"},
      {'s', "ConversionSpeed", "mm/sec->Ft/min", "3", "SpeedinchFt", 0, "15"},
      {'m', "ConversionMass", "Kilogram->US Ton", "2", "MassTK", 1, "1814.4"},
      {'l', "ConversionFlow", "Lit/min->gpm(US)", "4", "FlowgUKgUS", 0, "4.8"},
      {'d', "ConversionDistance", "Millimeter->Foot", "12", "DistanceFI", 1, "144"},
      {'f', "ConversionForce", "daN->lbf", "3", "ForcekNN", 2, "3000"},
  };
  const char* panelButtons[std::size(cases)];
  for (std::size_t i = 0; i < std::size(cases); ++i) panelButtons[i] = cases[i].panelButton;

  auto expectOnlyPanelOf = [&](std::size_t shown) {
    vt.Checkpoint([this, &panelButtons, shown] {
      for (std::size_t i = 0; i < std::size(panelButtons); ++i) {
        EXPECT_EQ(vt.Find(panelButtons[i]).has_value(), i == shown) << panelButtons[i];
      }
    });
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    vt.Key(term::key::Escape);
    vt.Alt(c.accessKey);
    expectOnlyPanelOf(i);
    Click("ConversionTemper");  // hidden: a click there changes nothing
    Click("ConversionForce");
    expectOnlyPanelOf(std::size(cases) - 1);
    Click(c.category);
    expectOnlyPanelOf(i);
    vt.Type(c.typed);
    Click(c.conversion, c.element);
    ExpectReadout(c.readout);
  }
  vt.Type("5");  // appended to the converted number
  ExpectReadout("30005");
  HideAndExpectCleanEnd();
}

// A click between the buttons of a panel lands on the panel, which takes the focus like
// any tab stop: typing must still reach the keypad afterwards.
TEST_F(CalcSessionTest, ClickOnAPanelBetweenItsButtonsKeepsTheKeyboard) {
  const struct {
    char accessKey;
    const char* panel;
  } panels[] = {
      {'f', "ForcePicture"}, {'p', "PressurePicture"}, {'w', "PowerPicture"},
      {'s', "SpeedPicture"}, {'m', "MassPicture"},     {'l', "FlowPicture"},
      {'d', "DistancePicture"},
  };
  for (const auto& p : panels) {
    vt.Key(term::key::Escape).Alt(p.accessKey).Type("4");
    // The first column inside the border holds no button in any panel.
    const screen::Rect r = ScreenRect(p.panel);
    vt.Click(r.x + 1, r.y + r.height / 2);
    vt.Type("2");
    ExpectReadout("42");
  }
  HideAndExpectCleanEnd();
}

TEST_F(CalcSessionTest, MessagesLeaveTheCalculatorWorking) {
  const std::string ten100 = "1" + std::string(100, '0');
  vt.Type("8/0=");
  vt.Checkpoint([this] { EXPECT_TRUE(ShowsText("Can't divide by zero")); });
  vt.Key(term::key::Enter);
  ExpectReadout("8");
  vt.Type("+2=");
  ExpectReadout("10");
  vt.Type("\x1b" + ten100 + "*" + ten100 + "*" + ten100 + "*" + ten100 + "*");
  vt.Checkpoint([this] { EXPECT_TRUE(ShowsText("Overflow")); });
  vt.Key(term::key::Enter);
  ExpectReadout("1D+300");
  vt.Type("2=");
  ExpectReadout("2D+300");
  HideAndExpectCleanEnd();
}

TEST_F(CalcSessionTest, HideByItsAccessKeyEndsTheProgram) {
  vt.Type("12+");
  vt.Alt('h');
  const shell::Outcome outcome = Run();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(Exists("QXHELP.TMP"));
}

// The decimal character of a real locale whose numbers use ",".
class CalcCommaLocaleTest : public CalcSessionTest {
 protected:
  void SetUp() override {
    CalcSessionTest::SetUp();
    const char* env = getenv("LC_ALL");
    savedEnv_ = env ? std::optional<std::string>(env) : std::nullopt;
    savedLocale_ = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(support::CompiledLocale::Ready());
    setenv("LC_ALL", support::CompiledLocale::kName, 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, support::CompiledLocale::kName), nullptr);
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, savedLocale_.c_str());
    if (savedEnv_) {
      setenv("LC_ALL", savedEnv_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    CalcSessionTest::TearDown();
  }

 private:
  std::optional<std::string> savedEnv_;
  std::string savedLocale_;
};

TEST_F(CalcCommaLocaleTest, ReadoutAndDecimalKeyUseTheComma) {
  vt.Checkpoint([this] {
    const screen::Rect key = ScreenRect("cmdDecimal");
    const std::string row = vt.Row(key.y + 1).substr(key.x, key.width);
    EXPECT_NE(row.find(','), std::string::npos) << row;
    EXPECT_EQ(row.find('.'), std::string::npos) << row;
  });
  vt.Type("1,5+1=");
  ExpectReadout("2,5");
  vt.Type("\x1b" "1.5+1=");
  ExpectReadout("2,5");
  vt.Type("\x1b" "1/4=");
  ExpectReadout(",25");
  Click("cmdCancel");
  Click("cmdNumber", 3);
  Click("cmdDecimal");
  Click("cmdNumber", 5);
  Click("ForcekNN", 2);
  ExpectReadout("3500");
  HideAndExpectCleanEnd();
}

}  // namespace
}  // namespace qx::test
