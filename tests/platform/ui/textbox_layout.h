#pragma once
// The text box the text box tests share: framed, with both bars on the frame, 20 by 6
// cells of text from local (1, 1), the vertical bar in column 21, the horizontal one in
// row 7.
#include "platform/ui/layout.h"

namespace qx::test {

inline const ui::ControlLayout kEdit{.kind = ui::ControlKind::TextBox,
                                     .name = "txtEdit",
                                     .left = 1,
                                     .top = 1,
                                     .width = 22,
                                     .height = 8,
                                     .tabIndex = 0,
                                     .tabStop = true,
                                     .border = true,
                                     .multiLine = true,
                                     .scrollBars = true};
inline constexpr int kColumns = 20, kRows = 6;

}  // namespace qx::test
