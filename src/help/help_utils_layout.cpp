/*
 * Describes one dialog that serves three purposes, with the controls of all three in a single
 * table. The text box and the two lists start at the same cell, and only lstSearch is visible at
 * first. Another mode has to hide what it does not use and show its own controls.
 */
#include "help/help_utils_layout.h"

namespace qx::help {

using ui::ControlKind;

// The two labels share row 1 in the same way, and only lblSelectTopic shows at first. lstSearch is
// sorted while lstHistory is not, so the history can keep the order in which its names are added.
const ui::FormLayout& HelpUtilsLayout() {
  // One object serves every call, so what a mode changes belongs on the loaded form, not in this
  // table.
  static const ui::FormLayout layout{
      .name = "frmHelpUtils",
      .caption = "Index",
      .tag = "Help",
      .left = 14, .top = 3, .width = 55, .height = 18,
      .controlBox = true,
      .autoRedraw = false,
      .controls = {
          {.kind = ControlKind::TextBox, .name = "txtCopyArea",
           .left = 1, .top = 2, .width = 45, .height = 14,
           .backColor = 7, .foreColor = 0, .visible = false, .tabIndex = 0, .tabStop = true,
           .border = true, .multiLine = true, .scrollBars = true},
          {.kind = ControlKind::Button, .name = "cmdOK",
           .left = 40, .top = 2, .width = 12, .height = 3, .caption = "OK",
           .backColor = 7, .foreColor = 0, .tabIndex = 3, .tabStop = true, .isDefault = true},
          {.kind = ControlKind::Button, .name = "cmdCancel",
           .left = 40, .top = 5, .width = 12, .height = 3, .caption = "Cancel",
           .backColor = 7, .foreColor = 0, .tabIndex = 4, .tabStop = true, .isCancel = true},
          {.kind = ControlKind::Label, .name = "lblSelectText",
           .left = 1, .top = 1, .width = 38, .height = 1,
           .caption = "Select text to copy to the Clipboard:",
           .backColor = 7, .foreColor = 0, .visible = false, .tabIndex = 5, .tabStop = false},
          {.kind = ControlKind::ListBox, .name = "lstSearch",
           .left = 1, .top = 2, .width = 37, .height = 14,
           .backColor = 7, .foreColor = 0, .tabIndex = 1, .tabStop = true, .sorted = true},
          {.kind = ControlKind::ListBox, .name = "lstHistory",
           .left = 1, .top = 2, .width = 37, .height = 14,
           .backColor = 7, .foreColor = 0, .visible = false, .tabIndex = 2, .tabStop = true},
          {.kind = ControlKind::Label, .name = "lblSelectTopic",
           .left = 1, .top = 1, .width = 26, .height = 1, .caption = "Select topic to display:",
           .backColor = 7, .foreColor = 0, .tabIndex = 6, .tabStop = false},
      },
  };
  return layout;
}

}  // namespace qx::help
