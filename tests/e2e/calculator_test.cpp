// The calculator in a real terminal: typed keys reach the keypad, the conversion and
// category buttons answer the mouse, and Alt+H hides it and ends the program.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

class CalculatorTest : public E2eTest {
 protected:
  void SetUp() override {
    pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"help"}}}));
    pane.WriteFile("QXHELP.TMP", "digitron\r\n");
  }

  // The readout: the text inside the 25 cells of its frame, without the blanks before it.
  static std::string Readout(const Screen& screen) {
    const std::string side = "\u2502";
    for (const std::string& row : screen) {
      const std::size_t open = row.find(side + " " + side);
      if (open == std::string::npos) continue;
      const std::size_t from = open + 2 * side.size() + 1;
      const std::size_t close = row.find(side, from);
      if (close == std::string::npos || close - from != 25) continue;
      const std::string inside = row.substr(from, close - from);
      const std::size_t first = inside.find_first_not_of(' ');
      return first == std::string::npos ? "" : inside.substr(first);
    }
    return "";
  }
  Screen WaitForReadout(const std::string& value) {
    return pane.WaitFor([&](const Screen& s) { return Readout(s) == value; }, "the readout " + value);
  }
  void ClickOn(const Screen& screen, const std::string& caption) {
    const auto at = TmuxPane::Find(screen, caption);
    ASSERT_TRUE(at) << caption;
    pane.Click(at->first + 1, at->second);
  }
};

TEST_F(CalculatorTest, KeysComputeButtonsConvertAltHEnds) {
  pane.Start();
  const Screen open = pane.WaitForText("Calculator");
  EXPECT_EQ(Readout(open), "0");
  EXPECT_FALSE(pane.Exists("QXHELP.TMP"));
  pane.Type("12+30=");
  Screen screen = WaitForReadout("42");
  ClickOn(screen, "kN->N");
  screen = WaitForReadout("42000");
  ClickOn(screen, "Mass");
  screen = pane.WaitForText("Kilogram->Pound");
  EXPECT_FALSE(Shows(screen, "kN->N")) << "the Force panel is hidden";
  ClickOn(screen, "Kilogram->Pound");
  WaitForReadout("92610");
  // The keyboard still reaches the keypad after the clicks.
  pane.Keys({"BSpace"});
  WaitForReadout("0");
  pane.Keys({"M-h"});
  EXPECT_EQ(pane.WaitForExit(), 0);
}

}  // namespace
}  // namespace qx::e2e
