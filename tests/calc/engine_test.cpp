// The keypad computes from left to right on the readout's text; overflow and division by
// zero are reported in a message box and the calculation goes on.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"
#include "support/compiled_locale.h"

namespace qx::calc::test {
namespace {

// 10^n typed as digits (the language reads at most 128 characters of a number).
std::string Ten(int n) { return "1" + std::string(static_cast<std::size_t>(n), '0'); }
// Keys that leave 10^300 pending as the first operand of the next operator.
const std::string kTen300 = Ten(100) + "*" + Ten(100) + "*" + Ten(100);

struct KeyCase {
  std::string keys;
  std::string readout;
  std::vector<std::string> messages = {};
};

class EngineTest : public CalcTest {
 protected:
  void Run(const KeyCase& c, const char* locale) {
    support::ScopedLocale numeric(LC_NUMERIC, locale);
    ASSERT_TRUE(numeric.ok()) << "locale " << locale << " is missing";
    calculator = Calculator();
    if (frmCalc.Loaded()) frmCalc.Unload();
    Open();
    ExpectMessages(c.messages);
    Press(c.keys);
    EXPECT_EQ(ReadoutText(), c.readout) << "keys " << c.keys;
    CheckMessages();
  }
};

TEST_F(EngineTest, KeySequencesWithThePoint) {
  const std::vector<KeyCase> cases = {
      {"5+3=", "8"},
      {"2+3*", "5"},
      {"2+3*4=", "20"},
      {"5+=", "5"},
      {"5+3==", "8"},
      {"5+3=2", "2"},
      {"5+3=2=+1=", "3"},  // equals after the new number made it the accumulator
      {"8/0=", "8", {"Can't divide by zero"}},
      {"8/0=+2=", "10", {"Can't divide by zero"}},
      {"0/0=", "0", {"Can't divide by zero"}},
      {"1..5", "1.5"},
      {".", "0."},
      {"5+.", "0."},
      {"5+.5=", "5.5"},
      {"007", "007"},
      {"007+", "007"},
      {"007+1=", "8"},
      {"5+3E4=", "9"},
      {"5+3E=", "0"},
      {"200+10%", "20"},
      {"200+10%=", "220"},
      {"50*10%=", "250"},
      {"200+10%5", "205"},
      {"%", "0"},
      {"5+3=C50%", "4"},
      {"3-5=", "-2"},
      {"5-5=", "0"},
      {"1/2=", ".5"},
      {"0-.5=", "-.5"},
      {"1/3=", ".333333333333333"},
      {"2/3=", ".666666666666667"},
      {"99999999*99999999=", "9.9999998D+15"},
      {"99999999*99999999=+1=", "9.9999998D+15"},
      {"2*3+4*5-6/2=", "22"},
      {"1/3*3=", "1"},
      // The product of per cent keeps its range: only the quotient has to fit a double.
      {kTen300 + "=+10000000000%", "1D+308"},
      {"12[Foot->Inch]", "144"},
      {"12[Foot->Inch][Inch->Foot]", "12"},
      {"1[Foot->Millimeter]", "304.79"},
      {"100[kN->lbf]", "22480"},
      {"1000[N->lbf]", "224.8"},
      {"254[Millimeter->Inch]", "10"},
      {"2[US Ton->Kilogram]", "1814.4"},
      {"4[gpm(UK)->gpm(US)]", "4.8"},
      {"0[lbf->N]", "0"},
      {"0[Kilogram->Pound]", "0"},
      {"5+3[kN->N]=", "6000"},
      {"3[kN->N]5", "30005"},
      {"3[kN->N].5", "3000.5"},
      {"3.5[kN->N].5", "35005"},  // a separator was already typed for this number
      {"5+3=[kN->N]2", "2"},     // after a result the next digit starts a new number
      {"2[kN->N]+1=", "2001"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Run(c, "C");
  }
}

TEST_F(EngineTest, KeySequencesWithTheComma) {
  ASSERT_TRUE(support::CompiledLocale::Ready());
  const std::vector<KeyCase> cases = {
      {"1,5+1=", "2,5"},
      {"1/2=", ",5"},
      {",", "0,"},
      {"1,,5", "1,5"},
      {"1,5[kN->N]", "1500"},
      {"1,25[kN->daN]", "125"},
      {"3[kN->N],5", "3000,5"},
      {"1/4=[kN->N]", "250"},
      {"0-,5=", "-,5"},
      {"99999999*99999999=+1=", "9,9999998D+15"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Run(c, support::CompiledLocale::kName);
  }
}

// Beyond the range of a double nothing is computed: the user is told "Overflow" and the
// calculation goes on. An operator key behaves as for a division by zero (readout back to
// the accumulator, count 1, last action Operator, the key pending); per cent and
// conversions change nothing at all.
TEST_F(EngineTest, OverflowIsReportedAndNothingIsComputed) {
  using enum LastAction;
  const struct {
    const char* what;
    std::string keys;
    std::string readout, accumulator;
    int count;
    LastAction lastAction;
    std::string pending;
  } cases[] = {
      {"multiplication", kTen300 + "*" + Ten(100) + "*", "1D+300", "1D+300", 1, Operator, "*"},
      {"addition", kTen300 + "*" + Ten(8) + "=+100%=", "1D+308", "1D+308", 1, Operator, "="},
      {"division", kTen300 + "=/.0000000001=", "1D+300", "1D+300", 1, Operator, "="},
      {"per cent", kTen300 + "=%", "1D+300", "1D+300", 1, Operator, "="},
      {"conversion", kTen300 + "*" + Ten(8) + "=[kN->N]", "1D+308", "1D+308", 1, Operator, "="},
      // Digits appended to an exponent form make a readout beyond the range.
      {"second operand", kTen300 + "=+1%00=", "1D+300", "1D+300", 1, Operator, "="},
      {"first operand", kTen300 + "=C1%00+", "1D+300", "1D+300", 1, Operator, "+"},
      {"readout for per cent", kTen300 + "=+1%00%", "1D+29800", "1D+300", 1, Number, "+"},
      {"readout to convert", kTen300 + "=+1%00[N->kN]", "1D+29800", "1D+300", 1, Number, "+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Run({c.keys, c.readout, {"Overflow"}}, "C");
    EXPECT_EQ(lang::TrimLeft(lang::NumberToText(calculator.accumulator)), c.accumulator);
    EXPECT_EQ(calculator.operand_count, c.count);
    EXPECT_EQ(calculator.last_action, c.lastAction);
    EXPECT_EQ(calculator.pending_operator, c.pending);
  }
}

TEST_F(EngineTest, CalculationGoesOnAfterOverflow) {
  Run({kTen300 + "*" + Ten(100) + "*2=", "2D+300", {"Overflow"}}, "C");
  Run({kTen300 + "=%C7+8=", "15", {"Overflow"}}, "C");
}

TEST_F(EngineTest, StateBetweenKeys) {
  using enum LastAction;
  const struct {
    std::string keys;
    int count;
    bool decimal;
    LastAction lastAction;
    std::string pending;
  } cases[] = {
      {"", 0, false, None, ""},
      {"7", 0, false, Number, ""},
      {"7.", 0, true, Number, ""},
      {"7.+", 1, true, Operator, "+"},
      {"+", 0, false, Operator, "+"},
      {"7+3-", 1, false, Operator, "-"},
      {"7+3E", 1, false, ClearEntry, "+"},
      {"7.+3.E", 1, false, ClearEntry, "+"},
      {"7+3C", 0, false, None, ""},
      {"7+3%", 1, false, Number, "+"},
      {"7+3[kN->N]", 1, false, Number, "+"},
      {"7+3=", 1, false, Operator, "="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    calculator = Calculator();
    if (frmCalc.Loaded()) frmCalc.Unload();
    Open();
    Press(c.keys);
    EXPECT_EQ(calculator.operand_count, c.count);
    EXPECT_EQ(calculator.decimal_entered, c.decimal);
    EXPECT_EQ(calculator.last_action, c.lastAction);
    EXPECT_EQ(calculator.pending_operator, c.pending);
  }
}

TEST_F(EngineTest, ClearKeepsTheAccumulatorAndTheOperand) {
  Open();
  Press("6*7=C");
  EXPECT_EQ(calculator.accumulator, 42.0);
  EXPECT_EQ(calculator.operand, 7.0);
  EXPECT_EQ(ReadoutText(), "0");
}

TEST_F(EngineTest, EveryKeyGivesTheFocusBackToTheKeyTrap) {
  Open();
  for (const char* keys : {"7", ".", "+", "%", "E", "C", "=", "[kN->N]", "[Kilogram->Pound]"}) {
    SCOPED_TRACE(keys);
    frmCalc->Find("cmdCancelCalc").SetFocus();
    Press(keys);
    EXPECT_TRUE(frmCalc->Find("pctKeyTrap").HasFocus());
  }
}

}  // namespace
}  // namespace qx::calc::test
