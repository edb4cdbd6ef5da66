/*
 * Describes the help window as one constant table: two scroll bars, the text area and a row of
 * five buttons made by a small helper. The sizes are only a start, since frmHelpMain_Resize moves
 * the text area and sets the scroll ranges from the window and the topic.
 */
#include "help/help_main_layout.h"

namespace qx::help {
namespace {

using ui::ControlKind;
using ui::ControlLayout;

// The button row: none is a tab stop, so the keyboard reaches them through the text area.
ControlLayout RowButton(std::string_view name, int left, std::string_view caption, bool enabled,
                      int tabIndex) {
  // Rows 0 to 2 belong to the buttons, which is why the text area starts at row 3. The lefts
  // passed in are 15 apart and a button is 12 wide, leaving 3 columns between neighbours.
  return {.kind = ControlKind::Button, .name = name, .left = left, .top = 0, .width = 12,
          .height = 3, .caption = caption, .backColor = 7, .foreColor = 0, .enabled = enabled,
          .tabIndex = tabIndex, .tabStop = false};
}

}  // namespace

// Both scroll bars count from 1, like the lines and columns they stand for. Contents, Index, Back
// and History start disabled, so only Cancel can be clicked until they are enabled.
const ui::FormLayout& HelpMainLayout() {
  static const ui::FormLayout layout{
      .name = "frmHelpMain",
      .caption = "Help",
      .tag = "Help",
      .left = 2, .top = 4, .width = 77, .height = 20,
      .controlBox = false,
      .autoRedraw = true,
      .controls = {
          {.kind = ControlKind::HScrollBar, .name = "hscHelp",
           .left = 1, .top = 22, .width = 78, .height = 1,
           .visible = false, .tabIndex = 6, .tabStop = false, .attached = true,
           .min = 1, .max = 32767, .value = 1, .smallChange = 1, .largeChange = 20},
          {.kind = ControlKind::VScrollBar, .name = "vscHelp",
           .left = 79, .top = 5, .width = 1, .height = 17,
           .tabIndex = 7, .tabStop = false, .attached = true,
           .min = 1, .max = 32767, .value = 1, .smallChange = 1, .largeChange = 1},
          {.kind = ControlKind::PictureBox, .name = "pctBackground",
           .left = 1, .top = 3, .width = 76, .height = 20,
           .backColor = 7, .foreColor = 1, .tabIndex = 0, .tabStop = true,
           .autoRedraw = true},
          RowButton("cmdCancel", 62, "&Cancel", true, 5),
          RowButton("cmdContents", 2, "C&ontents", false, 1),
          RowButton("cmdIndex", 17, "&Index ", false, 2),
          RowButton("cmdBack", 32, "&Back", false, 3),
          RowButton("cmdHistory", 47, "&History ", false, 4),
      },
  };
  return layout;
}

}  // namespace qx::help
