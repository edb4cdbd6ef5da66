#pragma once
// One small form holding the controls under test, on a virtual terminal. Tests call the
// controls directly, or show the form modally and drive it with a script of input; the
// handlers bound to the controls record what fired.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lang/error.h"
#include "platform/screen/canvas.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/form.h"
#include "platform/ui/layout.h"
#include "platform/ui/runtime.h"

namespace qx::test {

// The platform error that body raised, if any.
inline std::optional<lang::ErrorCode> ErrorOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const lang::Error& e) {
    return e.code();
  }
  return std::nullopt;
}

class ControlsTest : public ::testing::Test {
 protected:
  static constexpr const char* kForm = "frmTest";
  // The form's outer corner on the screen; the client area starts one cell further in.
  static constexpr int kLeft = 2, kTop = 1;

  void Add(ui::ControlLayout control) { layout_.controls.push_back(control); }

  // Records each event of the named control as "<name>_<Event>" (with its arguments).
  void Record(const std::string& name) {
    ui::ControlHandlers h;
    h.Click = [this, name](int) { events.push_back(name + "_Click"); };
    h.DoubleClick = [this, name](int) { events.push_back(name + "_DoubleClick"); };
    h.Change = [this, name](int) { events.push_back(name + "_Change"); };
    h.KeyPress = [this, name](int, int& ascii) {
      events.push_back(name + "_KeyPress " + std::to_string(ascii));
    };
    h.KeyUp = [this, name](int, int& code, int& shift) {
      events.push_back(name + "_KeyUp " + std::to_string(code) + " " + std::to_string(shift));
    };
    h.MouseUp = [this, name](int, int& button, int&, float& x, float& y) {
      events.push_back(name + "_MouseUp " + std::to_string(button) + " " +
                       std::to_string(static_cast<int>(x)) + " " +
                       std::to_string(static_cast<int>(y)));
      mouseX = x;
      mouseY = y;
    };
    handlers_.controls.emplace_back(name, std::move(h));
  }

  ui::Form& Load() {
    if (!registered_) rt.Register(layout_, handlers_);
    registered_ = true;
    return rt.Touch(kForm);
  }

  template <class T>
  T& Get(const char* name) {
    return Load().Get<T>(name);
  }

  // Shows the form modally while the script (vt) runs, then hides it: the script's own
  // checkpoints run inside the event loop.
  void Run() {
    ui::Form& form = Load();
    vt.Checkpoint([&form] { form.Hide(); }).Key(term::key::F1 + 11);
    form.Show(true);
    EXPECT_TRUE(vt.ScriptDone());
  }

  // Screen cell of a control-local cell of a control placed directly on the form.
  static screen::Point At(const ui::ControlLayout& c, int x, int y) {
    return {kLeft + 1 + c.left + x, kTop + 1 + c.top + y};
  }
  const screen::Cell& Cell(screen::Point p) const { return vt.Screen().At(p.x, p.y); }

  term::VirtualTerminal vt{80, 25};
  std::vector<std::string> events;
  float mouseX = -1, mouseY = -1;

 private:
  ui::FormLayout layout_{.name = kForm,
                     .caption = "Test",
                     .tag = "",
                     .left = kLeft,
                     .top = kTop,
                     .width = 60,
                     .height = 22,
                     .controls = {}};
  ui::FormHandlers handlers_;
  bool registered_ = false;

 protected:
  ui::Runtime rt{vt, vt};
};

}  // namespace qx::test
