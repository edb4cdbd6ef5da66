#pragma once
// A form's static layout as data: the form's attributes and its controls in creation
// order. One builder (Form's constructor) turns it into live controls.
#include <string_view>
#include <vector>

namespace qx::ui {

enum class ControlKind { Button, Label, ListBox, TextBox, PictureBox, HScrollBar, VScrollBar };
enum class Alignment { Left, Right, Center };

struct ControlLayout {
  ControlKind kind = ControlKind::Button;
  std::string_view name;
  int index = -1;  // element of a control array; -1 for a plain control
  int left = 0, top = 0, width = 0, height = 0;
  std::string_view caption = {};
  int backColor = 7, foreColor = 0;
  bool visible = true, enabled = true;
  int tabIndex = 0;
  bool tabStop = false;
  std::string_view container = {};  // the picture box that holds it; empty: the form
  bool isDefault = false, isCancel = false;  // buttons
  Alignment alignment = Alignment::Left;      // labels
  bool border = false;                        // labels, picture boxes, text boxes
  bool multiLine = false, scrollBars = false;  // text boxes (scrollBars: both)
  bool sorted = false;                         // list boxes
  bool autoRedraw = false;                     // picture boxes
  bool attached = false;                       // scroll bars on the form's frame
  int min = 0, max = 32767, value = 0, smallChange = 1, largeChange = 1;  // scroll bars
};

struct FormLayout {
  std::string_view name, caption, tag;
  int left = 0, top = 0, width = 0, height = 0;
  bool controlBox = false;
  bool autoRedraw = false;
  int backColor = 7, foreColor = 0;
  std::vector<ControlLayout> controls;  // creation order
};

}  // namespace qx::ui
