#pragma once
// A module binds its handlers to a form's events with one table. Arguments are by
// reference where the events pass them so; index is the control-array element (-1 for
// a plain control).
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace qx::ui
