#pragma once
// Horizontal or vertical scroll bar: arrows, track and thumb by mouse. Value stays within
// Min..Max; a different Value fires Change. Attached bars are part of the form's frame:
// the form places them and their geometry is read-only.
#include "platform/ui/control.h"

namespace qx::ui {

class ScrollBar : public Control {
 public:
  ScrollBar(Form& form, const ControlSpec& spec);
  bool Vertical() const { return vertical_; }
  bool Attached() const { return attached_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  void SetMin(int v);    // pulls Value into range (firing Change if it moved)
  void SetMax(int v);
  void SetValue(int v);  // InvalidPropertyValue outside Min..Max
  void SetSmallChange(int v);
  void SetLeft(int v) override;  // PropertyReadOnly when attached
  void SetTop(int v) override;
  void SetWidth(int v) override;
  void SetHeight(int v) override;
  // The form lays out its attached bars here.
  void Place(int left, int top, int length);
  void SetLargeChange(int v);

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;

 private:
  bool vertical_, attached_;
  int min_, max_, value_, smallChange_, largeChange_;
  int dragOffset_ = -1;  // while the thumb is dragged
};

}  // namespace qx::ui
