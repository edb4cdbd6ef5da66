/*
 * Describes the error dialog as fixed data, built on the first call and shared by reference from
 * then on.
 */
#include "shell/error_msg_layout.h"

namespace qx::shell {

using ui::Alignment;
using ui::ControlKind;

// The control names must match those frmErrorMsg_Load looks up; it then replaces the sizes and
// positions given here, except the button's own width and height.
const ui::FormLayout& ErrorMsgLayout() {
  static const ui::FormLayout layout{
      .name = "frmErrorMsg",
      .caption = "Error",
      .tag = "",
      .left = 9, .top = 5, .width = 61, .height = 11,
      .controlBox = false,
      .autoRedraw = false,
      .controls = {
          {.kind = ControlKind::Button, .name = "cmdOK",
           .left = 23, .top = 6, .width = 12, .height = 3, .caption = "&OK",
           .backColor = 7, .foreColor = 0, .tabIndex = 0, .tabStop = true,
           .isDefault = true, .isCancel = true},
          {.kind = ControlKind::Label, .name = "lblErrorMsg",
           .left = 1, .top = 1, .width = 57, .height = 5, .caption = "Error",
           .backColor = 7, .foreColor = 4, .tabIndex = 1, .tabStop = false,
           .alignment = Alignment::Center},
      },
  };
  return layout;
}

}  // namespace qx::shell
