#pragma once
// A module binds its handlers to a form's events with one table. Arguments are by
// reference where the events pass them so; index is the control-array element (-1 for
// a plain control).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/lang/text.h"

namespace qx::ui {

struct ControlHandlers {
  std::function<void(int index)> Click, DoubleClick, Change;
  std::function<void(int index, int& keyAscii)> KeyPress;
  std::function<void(int index, int& keyCode, int& shift)> KeyUp;
  std::function<void(int index, int& button, int& shift, float& x, float& y)> MouseUp;
};

struct FormHandlers {
  std::function<void()> Load, Resize;
  std::function<void(int& cancel)> Unload;
  std::vector<std::pair<std::string, ControlHandlers>> controls;  // by control name
};

// The binding helpers: OnClick(form, "cmdOK", cmdOK_Click) binds a handler to one event
// of one control. A handler is written as its module names it: with the index first and
// then the event's arguments (a control array's handler), with the event's arguments
// only, or with nothing at all.
namespace binding {

// The table's entry for a control, added when it has none yet. Names match as controls
// are found, case ignored, so that no spelling of a name makes an entry nothing looks up.
inline ControlHandlers& Entry(FormHandlers& form, std::string_view control) {
  for (auto& [name, handlers] : form.controls) {
    if (lang::SameUpperCase(name, control)) return handlers;
  }
  return form.controls.emplace_back(std::string(control), ControlHandlers{}).second;
}

template <class... Args, class Handler>
std::function<void(int, Args&...)> Adapt(Handler handler) {
  return [handler = std::move(handler)](int index, Args&... args) {
    if constexpr (std::is_invocable_v<Handler&, int, Args&...>) {
      handler(index, args...);
    } else if constexpr (std::is_invocable_v<Handler&, Args&...>) {
      handler(args...);
    } else {
      static_assert(std::is_invocable_v<Handler&>, "a handler takes the index and the "
                                                   "event's arguments, the arguments, or nothing");
      handler();
    }
  };
}

}  // namespace binding

template <class Handler>
void OnClick(FormHandlers& form, std::string_view control, Handler handler) {
  binding::Entry(form, control).Click = binding::Adapt<>(std::move(handler));
}

template <class Handler>
void OnDoubleClick(FormHandlers& form, std::string_view control, Handler handler) {
  binding::Entry(form, control).DoubleClick = binding::Adapt<>(std::move(handler));
}

template <class Handler>
void OnChange(FormHandlers& form, std::string_view control, Handler handler) {
  binding::Entry(form, control).Change = binding::Adapt<>(std::move(handler));
}

template <class Handler>
void OnKeyPress(FormHandlers& form, std::string_view control, Handler handler) {
  binding::Entry(form, control).KeyPress = binding::Adapt<int>(std::move(handler));
}

template <class Handler>
void OnKeyUp(FormHandlers& form, std::string_view control, Handler handler) {
  binding::Entry(form, control).KeyUp = binding::Adapt<int, int>(std::move(handler));
}

template <class Handler>
void OnMouseUp(FormHandlers& form, std::string_view control, Handler handler) {
  binding::Entry(form, control).MouseUp = binding::Adapt<int, int, float, float>(std::move(handler));
}

}  // namespace qx::ui
