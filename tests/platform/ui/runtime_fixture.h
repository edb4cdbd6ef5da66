#pragma once
// Small test layouts on a virtual terminal: forms are declared by the test, registered
// with a runtime of their own, and driven by the terminal's script. Handlers record what
// fired into one log, so a test can check the order of events across forms.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lang/error.h"
#include "platform/screen/canvas.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/runtime.h"

namespace qx::test {

inline std::optional<lang::ErrorCode> RaisedBy(const std::function<void()>& body) {
  try {
    body();
  } catch (const lang::Error& e) {
    return e.code();
  }
  return std::nullopt;
}

// A screen row written with the glyphs it shows: the box and shade characters in UTF-8
// become their code-page bytes, everything else stays as it is.
inline std::string Glyphs(std::string_view utf8) {
  static const std::pair<std::string_view, char> kTable[] = {
      {"─", '\xC4'}, {"│", '\xB3'}, {"┌", '\xDA'}, {"┐", '\xBF'}, {"└", '\xC0'},
      {"┘", '\xD9'}, {"═", '\xCD'}, {"║", '\xBA'}, {"╔", '\xC9'}, {"╗", '\xBB'},
      {"╚", '\xC8'}, {"╝", '\xBC'}, {"░", '\xB0'}, {"▒", '\xB1'}, {"█", '\xDB'},
      {"■", '\xFE'}, {"►", '\x10'}, {"◄", '\x11'}, {"▲", '\x1E'}, {"▼", '\x1F'},
  };
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    bool matched = false;
    for (const auto& [glyph, byte] : kTable) {
      if (utf8.substr(i, glyph.size()) == glyph) {
        bytes += byte;
        i += glyph.size();
        matched = true;
        break;
      }
    }
    if (!matched) bytes += utf8[i++];
  }
  return bytes;
}

inline ui::ControlLayout ButtonLayout(std::string_view name, int left, int top, int width,
                                  std::string_view caption, int tabIndex, bool tabStop = true) {
  return {.kind = ui::ControlKind::Button, .name = name, .left = left, .top = top,
          .width = width, .height = 3, .caption = caption, .tabIndex = tabIndex,
          .tabStop = tabStop};
}

inline ui::ControlLayout LabelLayout(std::string_view name, int left, int top, int width,
                                 int height, std::string_view caption,
                                 ui::Alignment alignment = ui::Alignment::Left, bool border = false) {
  return {.kind = ui::ControlKind::Label, .name = name, .left = left, .top = top,
          .width = width, .height = height, .caption = caption, .alignment = alignment,
          .border = border};
}

class RuntimeTest : public ::testing::Test {
 protected:
  // A form layout and its handler table, kept for the runtime's whole life.
  struct Layout {
    ui::FormLayout layout;
    ui::FormHandlers handlers;
  };

  Layout& Declare(ui::FormLayout layout) {
    layouts_.push_back({std::move(layout), {}});
    return layouts_.back();
  }

  // Registers every declared layout not yet registered.
  void RegisterAll() {
    for (; registered_ < layouts_.size(); ++registered_) {
      rt.Register(layouts_[registered_].layout, layouts_[registered_].handlers);
    }
  }

  // Handlers of one control, appended to a layout's table.
  static ui::ControlHandlers& On(Layout& layout, std::string name) {
    layout.handlers.controls.emplace_back(std::move(name), ui::ControlHandlers{});
    return layout.handlers.controls.back().second;
  }

  // Logs each event of a control as "<name>_<Event>" with its arguments.
  ui::ControlHandlers& Record(Layout& layout, const std::string& name) {
    ui::ControlHandlers& h = On(layout, name);
    h.Click = [this, name](int index) { Log(name, "Click", index); };
    h.DoubleClick = [this, name](int index) { Log(name, "DoubleClick", index); };
    h.Change = [this, name](int index) { Log(name, "Change", index); };
    h.KeyPress = [this, name](int, int& ascii) { log.push_back(name + "_KeyPress " + std::to_string(ascii)); };
    h.KeyUp = [this, name](int, int& code, int& shift) {
      log.push_back(name + "_KeyUp " + std::to_string(code) + " " + std::to_string(shift));
    };
    return h;
  }

  void Log(const std::string& name, const char* event, int index) {
    log.push_back(name + "_" + event + (index >= 0 ? " " + std::to_string(index) : ""));
  }

  // Ends the modal loop of form from inside it: the loop sees the form hidden once the
  // next input (a key that nothing uses) has been dispatched.
  void HideWhenReached(ui::Form& form) {
    vt.Checkpoint([&form] { form.Hide(); }).Key(kUnusedKey);
  }
  static constexpr int kUnusedKey = term::key::F1 + 11;

  std::string Row(int y) const { return vt.Row(y); }
  const screen::Cell& CellAt(int x, int y) const { return vt.Screen().At(x, y); }
  // Columns [x, x + n) of a row.
  std::string Span(int x, int y, int n) const { return vt.Row(y).substr(static_cast<size_t>(x), static_cast<size_t>(n)); }

  term::VirtualTerminal vt{80, 25};
  std::vector<std::string> log;

 private:
  std::deque<Layout> layouts_;
  size_t registered_ = 0;

 protected:
  ui::Runtime rt{vt, vt};
};

}  // namespace qx::test
