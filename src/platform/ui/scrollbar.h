#pragma once
// Horizontal or vertical scroll bar: arrows, track and thumb by mouse. Value stays within
// Min..Max; a different Value fires Change. Attached bars are part of the form's frame:
// the form places them and their geometry is read-only.
#include "platform/ui/control.h"

namespace qx::ui {

class Runtime;

// Colours of every scroll bar, from the appearance settings.
screen::Attr ScrollBarAttr(const Runtime& runtime, bool enabled);

// What a bar of `length` cells shows for a value in min..max: an arrow at each end, the
// track between them and a one-cell thumb at the value's proportional place. Min may lie
// above Max; "increase" always means toward Max. The scroll bar control and the bars
// that list and text boxes draw for themselves share it.
class ScrollGeometry {
 public:
  enum class Part { None, DecArrow, DecTrack, Thumb, IncTrack, IncArrow };

  ScrollGeometry(int length, int min, int max, int value);
  // Cell of the thumb along the bar, -1 when the bar is too short to have a track.
  int ThumbCell() const;
  Part HitTest(int cell) const;
  // The value that puts the thumb on the cell (cells beyond the track count as its ends).
  int ValueAt(int cell) const;
  // The value moved by delta toward Max (toward Min when negative), kept in range.
  int Stepped(int delta) const;
  void Draw(screen::Canvas& canvas, screen::Point at, bool vertical, screen::Attr attr,
            bool focused) const;

 private:
  int length_, min_, max_, value_;
};

class ScrollBar : public Control {
 public:
  ScrollBar(Form& form, const ControlLayout& layout);
  bool Vertical() const { return vertical_; }
  bool Attached() const { return attached_; }
  bool OnFrame() const override { return attached_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  void SetMin(int v);  // pulls Value into range (firing Change if it moved)
  void SetMax(int v);
  void SetValue(int v);  // InvalidPropertyValue outside Min..Max
  // Steps of 1..32767; InvalidPropertyValue otherwise.
  void SetSmallChange(int v);
  void SetLargeChange(int v);
  void SetLeft(int v) override;  // PropertyReadOnly when attached
  void SetTop(int v) override;
  void SetWidth(int v) override;
  void SetHeight(int v) override;
  // The form lays out its attached bars here: the bar starts at left, top and runs
  // length cells along its direction.
  void Place(int left, int top, int length);

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;
  void CancelMouse() override { dragging_ = false; }

 private:
  int Length() const { return vertical_ ? Height() : Width(); }
  ScrollGeometry Geometry() const;
  // Sets Value without the range check (the caller keeps it in range).
  void Update(int v);
  void PullIntoRange();

  bool vertical_, attached_;
  int min_, max_, value_, smallChange_, largeChange_;
  bool dragging_ = false;  // the thumb follows the pointer until the button is released
};

}  // namespace qx::ui
