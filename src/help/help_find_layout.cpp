/*
 * Holds two dialogs as constant tables, one function a form, and hands out references to them.
 * RegisterForms gives each table to the runtime with handlers bound by control name, so a control
 * renamed here must be renamed in help_forms.cpp too. Both forms can use the names cmdOK and
 * cmdCancel because each has its own set of handlers.
 */
#include "help/help_find_layout.h"

namespace qx::help {

using ui::ControlKind;

// Tab order goes by tabIndex, not by place in the table: the text box, OK, then Cancel. The
// bordered text box takes rows 2 to 4, so the progress label on row 5 lies directly below it.
const ui::FormLayout& HelpFindLayout() {
  // Built at the first call and kept until the program ends, so the reference returned stays
  // valid.
  static const ui::FormLayout layout{
      .name = "frmHelpFind",
      .caption = "Find",
      .tag = "",
      .left = 15, .top = 8, .width = 50, .height = 9,
      .controlBox = false,
      .autoRedraw = false,
      .controls = {
          {.kind = ControlKind::Label, .name = "lblFind",
           .left = 1, .top = 1, .width = 32, .height = 1, .caption = "Find what:",
           .tabIndex = 3, .tabStop = false},
          {.kind = ControlKind::TextBox, .name = "txtFind",
           .left = 1, .top = 2, .width = 32, .height = 3,
           .tabIndex = 0, .tabStop = true, .border = true},
          {.kind = ControlKind::Button, .name = "cmdOK",
           .left = 35, .top = 1, .width = 12, .height = 3, .caption = "OK",
           .tabIndex = 1, .tabStop = true, .isDefault = true},
          {.kind = ControlKind::Button, .name = "cmdCancel",
           .left = 35, .top = 4, .width = 12, .height = 3, .caption = "Cancel",
           .tabIndex = 2, .tabStop = true, .isCancel = true},
          {.kind = ControlKind::Label, .name = "lblProgress",
           .left = 1, .top = 5, .width = 32, .height = 1, .caption = "",
           .tabIndex = 4, .tabStop = false},
      },
  };
  return layout;
}

// The list takes columns 1 to 58 and the buttons start at 60; a wider list means moving the
// buttons and the progress label as well.
const ui::FormLayout& HelpFoundLayout() {
  static const ui::FormLayout layout{
      .name = "frmHelpFound",
      .caption = "Search all topics",
      .tag = "",
      .left = 2, .top = 3, .width = 76, .height = 18,
      .controlBox = false,
      .autoRedraw = false,
      .controls = {
          {.kind = ControlKind::Label, .name = "lblFound",
           .left = 1, .top = 1, .width = 58, .height = 1, .caption = "Select topic to display:",
           .tabIndex = 3, .tabStop = false},
          {.kind = ControlKind::ListBox, .name = "lstFound",
           .left = 1, .top = 2, .width = 58, .height = 14,
           .tabIndex = 0, .tabStop = true},
          {.kind = ControlKind::Button, .name = "cmdOK",
           .left = 60, .top = 2, .width = 12, .height = 3, .caption = "OK",
           .tabIndex = 1, .tabStop = true, .isDefault = true},
          {.kind = ControlKind::Button, .name = "cmdCancel",
           .left = 60, .top = 5, .width = 12, .height = 3, .caption = "Cancel",
           .tabIndex = 2, .tabStop = true, .isCancel = true},
          {.kind = ControlKind::Label, .name = "lblProgress",
           .left = 60, .top = 9, .width = 14, .height = 1, .caption = "",
           .tabIndex = 4, .tabStop = false, .alignment = ui::Alignment::Center},
      },
  };
  return layout;
}

}  // namespace qx::help
