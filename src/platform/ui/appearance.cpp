#include "platform/ui/appearance.h"

#include "platform/lang/error.h"

namespace qx::ui {

namespace {
constexpr int kOn = -1;
}  // namespace

int CheckedColour(int value) {
  if (!IsColour(value)) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  return value;
}

Appearance::Appearance()
    : values_{
          15,    // AccessKeyColor
          7,     // BorderBackColor
          0,     // BorderForeColor
          kOn,   // WindowShadows
          0,     // ButtonAccentColor
          0,     // DesktopBackColor
          7,     // DesktopForeColor
          176,   // DesktopPattern: the light shade block
          8,     // DisabledForeColor
          7,     // MenuBackColor
          0,     // MenuForeColor
          0,     // MenuSelectedBackColor
          7,     // MenuSelectedForeColor
          7,     // ScrollBarBackColor
          0,     // ScrollBarForeColor
          kOn,   // ThreeDLook
          0,     // ActiveTitleBackColor
          15,    // ActiveTitleForeColor
      } {}

}  // namespace qx::ui
