#pragma once
// The eighteen screen appearance settings, by their indexes.

namespace qx::ui {

enum class Setting {
  AccessKeyColor = 0,
  BorderBackColor = 1,
  BorderForeColor = 2,
  WindowShadows = 3,
  ButtonAccentColor = 4,
  DesktopBackColor = 5,
  DesktopForeColor = 6,
  DesktopPattern = 7,
  DisabledForeColor = 8,
  MenuBackColor = 9,
  MenuForeColor = 10,
  MenuSelectedBackColor = 11,
  MenuSelectedForeColor = 12,
  ScrollBarBackColor = 13,
  ScrollBarForeColor = 14,
  ThreeDLook = 15,
  ActiveTitleBackColor = 16,
  ActiveTitleForeColor = 17,
};
constexpr int kSettingCount = 18;

// The colours that colour properties and settings take.
constexpr bool IsColour(int value) { return value >= 0 && value <= 15; }
// value when it is a colour, else InvalidPropertyValue.
int CheckedColour(int value);

// Values as the platform starts with them; "on" is -1.
class Appearance {
 public:
  Appearance();
  int Get(Setting s) const { return values_[static_cast<int>(s)]; }
  void Set(Setting s, int value) { values_[static_cast<int>(s)] = value; }
  bool On(Setting s) const { return Get(s) != 0; }

 private:
  int values_[kSettingCount];
};

}  // namespace qx::ui
