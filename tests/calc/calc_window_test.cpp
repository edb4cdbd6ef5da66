// The window's own behaviour: set-up on Load, the key trap, and where the window sits.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "calc/calc_window.h"
#include "calc/calc_fixture.h"
#include "support/compiled_locale.h"

namespace qx::calc::test {
namespace {

using WindowTest = CalcTest;

TEST_F(WindowTest, LoadSetsUpTheEngineAndKeepsTheAccumulator) {
  // Values unlike those of a fresh calculator, so that a field reset on Load can be told from one
  // that is kept.
  calculator.accumulator = 12;
  calculator.operand = 3;
  calculator.operand_count = 1;
  calculator.decimal_entered = true;
  calculator.last_action = LastAction::Number;
  calculator.pending_operator = "*";
  Open();
  EXPECT_EQ(calculator.operand_count, 0);
  EXPECT_FALSE(calculator.decimal_entered);
  EXPECT_EQ(calculator.last_action, LastAction::None);
  EXPECT_EQ(calculator.pending_operator, "");
  EXPECT_EQ(calculator.accumulator, 12.0);
  EXPECT_EQ(calculator.operand, 3.0);
  EXPECT_EQ(ReadoutText(), "0");
  Press("%");
  EXPECT_EQ(ReadoutText(), "0");  // the readout's 0 times the kept accumulator
}

TEST_F(WindowTest, DecimalSeparatorFollowsTheNumericLocale) {
  const struct {
    const char* locale;
    char separator;
  } cases[] = {{"C", '.'}, {"C.UTF-8", '.'}, {support::CompiledLocale::kName, ','}};
  ASSERT_TRUE(support::CompiledLocale::Ready());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    support::ScopedLocale numeric(LC_NUMERIC, c.locale);
    ASSERT_TRUE(numeric.ok()) << "locale " << c.locale << " is missing";
    // Each locale needs a fresh Load, which is where the separator is set up; in the first round
    // there is nothing to unload yet.
    if (frmCalc.Loaded()) frmCalc.Unload();
    Open();
    EXPECT_EQ(calculator.decimal_separator, c.separator);
    EXPECT_EQ(frmCalc->Find("cmdDecimal").Caption(), std::string(1, c.separator));
    // The point in the keys stands for the decimal key in every locale, so the same keys read
    // "1,5" where the comma is the separator.
    Press("C1.5");
    EXPECT_EQ(ReadoutText(), std::string("1") + c.separator + "5");
  }
}

// Typed characters, one by one, into the key trap.
void Type(Calculator& calculator, std::string_view keys) {
  // Unsigned, so that a character above 127 would reach the handler as a positive code.
  for (unsigned char key : keys) {
    int keyAscii = key;
    pctKeyTrap_KeyPress(calculator, keyAscii);
    EXPECT_EQ(keyAscii, key) << "the key trap changed its argument";
  }
}

TEST_F(WindowTest, KeyTrapMapsEveryKeyOfItsTable) {
  const struct {
    // A hex escape swallows any hex digits that follow it, so a digit after Esc has to start a new
    // literal.
    std::string keys;
    std::string readout;
  } cases[] = {
      {"0123456789", "0123456789"},
      {"5+3=", "8"},
      {"5+3\r", "8"},
      {"9-4=", "5"},
      {"6*7=", "42"},
      {"8/2=", "4"},
      {"200+10%", "20"},
      {"1.5", "1.5"},
      {"1,5", "1.5"},
      {"1.,5", "1.5"},
      {"123\b", "0"},
      {"5+123\b4=", "9"},  // Backspace clears the entry, not one digit
      {"5+3\x1b", "0"},
      {"5+3\x1b" "2=", "2"},  // Esc forgets the pending addition
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Press("C");
    Type(calculator, c.keys);
    EXPECT_EQ(ReadoutText(), c.readout);
  }
}

TEST_F(WindowTest, KeyTrapIgnoresKeysOutsideItsTable) {
  Open();
  for (int key = 0; key < 256; ++key) {
    // The view built from the literal ends before its terminating null, so key 0 counts as outside
    // the table and is tested too.
    if (std::string_view("0123456789\b\r\x1b%*+-,./=").find(static_cast<char>(key)) !=
        std::string_view::npos)
      continue;
    SCOPED_TRACE(key);
    // Leaves 12 waiting for "+" and 3 as the entry, so a stray digit, operator or clear would show
    // in one of the checks below.
    Press("C12+3");
    int keyAscii = key;
    pctKeyTrap_KeyPress(calculator, keyAscii);
    EXPECT_EQ(ReadoutText(), "3");
    EXPECT_EQ(calculator.operand_count, 1);
    EXPECT_FALSE(calculator.decimal_entered);
    EXPECT_EQ(calculator.last_action, LastAction::Number);
    EXPECT_EQ(calculator.pending_operator, "+");
  }
}

// Entry has no limit on its digits; the readout shows the last of them.
TEST_F(WindowTest, EntryHasNoLimitAndTheReadoutShowsItsEnd) {
  Open();
  std::string digits(100000, '9');
  digits += "12345";
  Type(calculator, digits);
  EXPECT_EQ(ReadoutText(), digits);
  runtime.Redraw();
  // The caption holds all 100005 characters but the label is only 27 columns wide. Nines directly
  // before 12345 show that the end of the entry is what is visible.
  EXPECT_TRUE(vt.Find("9999912345")) << vt.Text();
  Type(calculator, "\b");
  EXPECT_EQ(ReadoutText(), "0");
}

TEST_F(WindowTest, EscClearsTheCalculation) {
  Open();
  Type(calculator, "5+3\x1b");
  EXPECT_EQ(calculator.operand_count, 0);
  EXPECT_EQ(calculator.last_action, LastAction::None);
  EXPECT_EQ(calculator.pending_operator, "");
}

TEST(CalcWindowPlacement, CentredWithTheRemainderDropped) {
  const struct {
    // Half of what the 75 by 23 window leaves over, truncated towards zero: 80 - 75 = 5 gives 2,
    // 74 - 75 = -1 gives 0, and 70 - 75 = -5 gives -2.
    int screenWidth, screenHeight, left, top;
  } cases[] = {
      {80, 25, 2, 1},
      {80, 24, 2, 0},
      {81, 26, 3, 1},
      {132, 50, 28, 13},
      {74, 22, 0, 0},  // a narrower screen: -1 \ 2 is 0, not -1
      {70, 20, -2, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    // Built by hand because the fixture's terminal is fixed at 80 by 25. The handlers come before
    // the runtime, which refers to them.
    Calculator calculator;
    const CalcHandlers handlers(calculator);
    term::VirtualTerminal vt(c.screenWidth, c.screenHeight);
    ui::Runtime runtime(vt, vt);
    handlers.Register(runtime);
    EXPECT_EQ(frmCalc->Left(), c.left);
    EXPECT_EQ(frmCalc->Top(), c.top);
    EXPECT_EQ(frmCalc->Width(), 75);
    EXPECT_EQ(frmCalc->Height(), 23);
  }
}

}  // namespace
}  // namespace qx::calc::test
