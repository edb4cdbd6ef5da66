#pragma once
// frmCalc on a virtual terminal, its handlers bound to the fixture's calculator, loaded
// and shown, with a driver that presses keys by their keypad handlers and conversion
// buttons by their captions. Message boxes are
// answered from the script: each expected one is looked at on screen, then closed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/runtime.h"

namespace qx::calc {

// Names a last action in a failed expectation.
void PrintTo(LastAction action, std::ostream* os);

}  // namespace qx::calc

namespace qx::calc::test {

class CalcTest : public ::testing::Test {
 protected:
  CalcTest();

  // Loads frmCalc (its Load handler runs) and shows it without waiting.
  void Open();

  // Keys: digits; "." and "," the decimal key; + - * / = the operators; % per cent;
  // E clear entry; C clear; [caption] the conversion button with that caption (its
  // panel is chosen first with its category button, which changes no state).
  void Press(std::string_view keys);

  // The next message boxes, in order: each is checked to show its text under the title
  // "Calculator" and is closed with Enter. One more than expected exhausts the script.
  void ExpectMessages(const std::vector<std::string>& messages);
  // Checks that every expected message box has been shown.
  void CheckMessages();

  std::string ReadoutText() const;

  // Made before the runtime, which refers to the handler table bound to the calculator.
  Calculator calculator;
  const CalcHandlers handlers{calculator};
  term::VirtualTerminal vt{80, 25};
  ui::Runtime runtime{vt, vt};

 private:
  void Convert(std::string_view caption);
  std::vector<std::string> expected_;
  std::vector<std::vector<std::string>> shown_;  // the screen rows at each message box
};

// A control of frmCalc by its name alone, whatever its element.
ui::Button& ButtonNamed(std::string_view name);

}  // namespace qx::calc::test
