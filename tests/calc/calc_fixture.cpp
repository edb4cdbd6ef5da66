/*
 * Drives the calculator window by calling its key handlers and clicking its conversion buttons,
 * and checks the message boxes raised on the way. Messages must be scripted before the keys that
 * raise them: each one queues a screen capture and then an Enter, and the check afterwards
 * compares captures with expected texts by position. Both lists grow for the life of the fixture,
 * so several rounds in one test add up.
 */
#include "calc/calc_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "calc/conversion_table.h"
#include "calc/engine.h"
#include "calc/readout.h"
#include "platform/ui/picturebox.h"
#include "support/screen_words.h"

namespace qx::calc {

void PrintTo(LastAction action, std::ostream* os) {
  // Indexed by the enumerator's value, so the names must follow the order of the enum.
  constexpr const char* kNames[] = {"None", "Number", "Operator", "ClearEntry"};
  *os << "LastAction::" << kNames[static_cast<int>(action)];
}

}  // namespace qx::calc

namespace qx::calc::test {

// The first match in creation order wins, whatever its element. A control of that name that is not
// a button makes the cast throw std::bad_cast.
ui::Button& ButtonNamed(std::string_view name) {
  for (const auto& control : frmCalc->Controls()) {
    if (control->Name() == name) return dynamic_cast<ui::Button&>(*control);
  }
  throw std::invalid_argument("no button " + std::string(name));
}

CalcTest::CalcTest() { handlers.Register(runtime); }

void CalcTest::Open() { runtime.ShowModeless(*frmCalc); }

void CalcTest::Press(std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char key = keys[i];
    if (key >= '0' && key <= '9') {
      cmdNumber_Click(calculator, key - '0');
    } else if (key == '.' || key == ',') {
      cmdDecimal_Click(calculator);
    } else if (const auto op = std::string_view("+-*/=").find(key); op != std::string_view::npos) {
      // The position in the string is the operator's element index: "+" gives 0, "=" gives 4.
      cmdOperator_Click(calculator, static_cast<int>(op));
    } else if (key == '%') {
      cmdPercent_Click(calculator);
    } else if (key == 'E') {
      cmdCancelEntry_Click(calculator);
    } else if (key == 'C') {
      cmdCancel_Click(calculator);
    } else if (key == '[') {
      const std::size_t end = keys.find(']', i);
      ASSERT_NE(end, std::string_view::npos) << keys;
      Convert(keys.substr(i + 1, end - i - 1));
      // Leaves i on the bracket; the loop's own increment steps past it.
      i = end;
    } else {
      FAIL() << "no key '" << key << "' in " << keys;
    }
  }
}

void CalcTest::Convert(std::string_view caption) {
  for (const auto& control : frmCalc->Controls()) {
    if (control->Kind() != ui::ControlKind::Button || control->Caption() != caption) continue;
    ASSERT_NE(control->Container(), nullptr) << caption;
    const std::string_view panel = control->Container()->Name();
    for (const Category& category : Categories()) {
      if (category.panel == panel) ButtonNamed(category.button).Click();
    }
    dynamic_cast<ui::Button&>(*control).Click();
    return;
  }
  FAIL() << "no conversion button " << caption;
}

void CalcTest::ExpectMessages(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    expected_.push_back(message);
    // The rows are taken before the Enter queued below, which closes the box.
    vt.Checkpoint([this] {
      std::vector<std::string> rows;
      for (int y = 0; y < vt.Height(); ++y) rows.push_back(vt.Row(y));
      shown_.push_back(std::move(rows));
    });
    vt.Key(term::key::Enter);
  }
}

void CalcTest::CheckMessages() {
  ASSERT_EQ(shown_.size(), expected_.size()) << "message boxes shown";
  EXPECT_TRUE(vt.ScriptDone());
  for (std::size_t i = 0; i < expected_.size(); ++i) {
    const std::vector<std::string>& rows = shown_[i];
    const auto text = std::find_if(rows.begin(), rows.end(), [&](const std::string& row) {
      return support::ShowsWords(row, expected_[i]);
    });
    EXPECT_NE(text, rows.end()) << "message box " << i << " does not show " << expected_[i];
    // The box's own title lies above its text, apart from the window's title row.
    const auto windowTitle = rows.begin() + frmCalc->Top();
    bool titled = false;
    // If the text was not found, this searches the whole screen, so a missing title is still
    // reported separately.
    for (auto row = rows.begin(); row < text; ++row) {
      titled = titled || (row != windowTitle && support::ShowsWords(*row, "Calculator"));
    }
    EXPECT_TRUE(titled) << "message box " << i << " is not titled Calculator";
  }
}

std::string CalcTest::ReadoutText() const { return Readout().Caption(); }

}  // namespace qx::calc::test
