/*
 * Turns a range, a value and a length in cells into a thumb position, and turns keys and mouse
 * events back into values. ScrollGeometry does the arithmetic and knows nothing of controls;
 * ScrollBar builds a new one from its current fields whenever it draws or handles input. Once the
 * bar is constructed, its value changes through Update alone, which fires Change only if the
 * number differs. A range may run backwards, with min_ above max_, so the bounds are put in order
 * before a value is clamped or checked against them.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/lang/error.h"
#include "platform/ui/form.h"
#include "platform/ui/runtime.h"

namespace qx::ui {

using screen::glyph::kDownArrow;
using screen::glyph::kFullBlock;
using screen::glyph::kLeftArrow;
using screen::glyph::kLightShade;
using screen::glyph::kRightArrow;
using screen::glyph::kUpArrow;

namespace {

constexpr int kMaxChange = 32767;

}  // namespace

screen::Attr ScrollBarAttr(const Runtime& runtime, bool enabled) {
  const int fore =
      runtime.GetAppearance(enabled ? Setting::ScrollBarForeColor : Setting::DisabledForeColor);
  return screen::MakeAttr(fore, runtime.GetAppearance(Setting::ScrollBarBackColor));
}

ScrollGeometry::ScrollGeometry(int length, int min, int max, int value)
    : length_(length), min_(min), max_(max), value_(value) {}

// Gives -1 when no cell is left between the arrows; no cell has that index, so Draw then shows no
// thumb.
int ScrollGeometry::ThumbCell() const {
  const int track = length_ - 2;
  if (track <= 0) return -1;
  const double span = static_cast<double>(max_) - min_;
  // An empty range would divide by zero below; the thumb rests on the first track cell instead.
  if (span == 0) return 1;
  const double ratio = (static_cast<double>(value_) - min_) / span;
  // Length 12, range 0 to 100 and value 50 give a track of 10 and 0.5 * 9 = 4.5, rounded to 5, so
  // cell 6. In a backward range both differences are negative and the ratio still runs from 0 to
  // 1.
  return 1 + static_cast<int>(std::lround(std::clamp(ratio, 0.0, 1.0) * (track - 1)));
}

ScrollGeometry::Part ScrollGeometry::HitTest(int cell) const {
  if (cell < 0 || cell >= length_ || length_ < 2) return Part::None;
  if (cell == 0) return Part::DecArrow;
  if (cell == length_ - 1) return Part::IncArrow;
  const int thumb = ThumbCell();
  if (cell < thumb) return Part::DecTrack;
  if (cell > thumb) return Part::IncTrack;
  return Part::Thumb;
}

int ScrollGeometry::ValueAt(int cell) const {
  const int track = length_ - 2;
  // A track of one cell cannot tell values apart, and track - 1 would be a zero divisor below.
  if (track <= 1) return min_;
  const int t = std::clamp(cell - 1, 0, track - 1);
  const double span = static_cast<double>(max_) - min_;
  // Rounding makes this only a rough inverse of ThumbCell: with length 12 and range 0 to 100,
  // value 50 is drawn at cell 6, but cell 6 gives 5 * 100 / 9, rounded to 56.
  return min_ + static_cast<int>(std::lround(t * span / (track - 1)));
}

// A positive delta leads towards max_, whichever way the range runs: from 100 down to 0, a step of
// 10 takes 95 to 85, and 5 stops at 0. The sum is made in long long, so it cannot overflow before
// it is clamped.
int ScrollGeometry::Stepped(int delta) const {
  const long long lo = std::min(min_, max_), hi = std::max(min_, max_);
  const long long toward = max_ >= min_ ? delta : -static_cast<long long>(delta);
  return static_cast<int>(std::clamp(value_ + toward, lo, hi));
}

void ScrollGeometry::Draw(screen::Canvas& canvas, screen::Point at, bool vertical,
                          screen::Attr attr, bool focused) const {
  const int thumb = ThumbCell();
  const screen::Attr swapped = screen::MakeAttr(screen::BackOf(attr), screen::ForeOf(attr));
  for (int i = 0; i < length_; ++i) {
    // A bar of length 1 has neither arrows nor thumb and stays a single shaded cell.
    unsigned char ch = kLightShade;
    screen::Attr a = attr;
    if (length_ >= 2 && i == 0) {
      ch = vertical ? kUpArrow : kLeftArrow;
    } else if (length_ >= 2 && i == length_ - 1) {
      ch = vertical ? kDownArrow : kRightArrow;
    } else if (i == thumb) {
      ch = focused ? screen::glyph::kSmallSquare : kFullBlock;
      if (focused) a = swapped;
    }
    if (vertical) {
      canvas.Put(at.x, at.y + i, ch, a);
    } else {
      canvas.Put(at.x + i, at.y, ch, a);
    }
  }
}

// A layout value outside the range is clamped here without Update, so this fires no Change.
ScrollBar::ScrollBar(Form& form, const ControlLayout& layout)
    : Control(form, layout),
      vertical_(layout.kind == ControlKind::VScrollBar),
      attached_(layout.attached),
      min_(layout.min),
      max_(layout.max),
      value_(std::clamp(layout.value, std::min(layout.min, layout.max), std::max(layout.min, layout.max))),
      smallChange_(layout.smallChange),
      largeChange_(layout.largeChange) {}

ScrollGeometry ScrollBar::Geometry() const { return {Length(), min_, max_, value_}; }

void ScrollBar::Update(int v) {
  if (v == value_) return;
  // Stored before the event fires, so that a Change handler reads the new value; one that sets the
  // same value again ends at the test above.
  value_ = v;
  FireChange();
}

// Moving the bounds one at a time can fire Change twice: with value 5 in 0 to 10, SetMin(20) makes
// the range 10 to 20 and the value 10, then SetMax(30) makes it 20.
void ScrollBar::PullIntoRange() {
  Update(std::clamp(value_, std::min(min_, max_), std::max(min_, max_)));
}

void ScrollBar::SetMin(int v) {
  min_ = v;
  PullIntoRange();
}

void ScrollBar::SetMax(int v) {
  max_ = v;
  PullIntoRange();
}

void ScrollBar::SetValue(int v) {
  // A value from outside the range is an error here, whereas a moved bound pulls the value along.
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) {
    lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  }
  Update(v);
}

void ScrollBar::SetSmallChange(int v) {
  if (v < 1 || v > kMaxChange) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  smallChange_ = v;
}

void ScrollBar::SetLargeChange(int v) {
  if (v < 1 || v > kMaxChange) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  largeChange_ = v;
}

void ScrollBar::SetLeft(int v) {
  if (attached_) lang::Raise(lang::ErrorCode::PropertyReadOnly);
  Control::SetLeft(v);
}

void ScrollBar::SetTop(int v) {
  if (attached_) lang::Raise(lang::ErrorCode::PropertyReadOnly);
  Control::SetTop(v);
}

void ScrollBar::SetWidth(int v) {
  if (attached_) lang::Raise(lang::ErrorCode::PropertyReadOnly);
  Control::SetWidth(v);
}

void ScrollBar::SetHeight(int v) {
  if (attached_) lang::Raise(lang::ErrorCode::PropertyReadOnly);
  Control::SetHeight(v);
}

// Calls the setters of Control directly, because the overrides above refuse an attached bar. The
// bar is made one cell thick whatever it was before.
void ScrollBar::Place(int left, int top, int length) {
  Control::SetLeft(left);
  Control::SetTop(top);
  Control::SetWidth(vertical_ ? 1 : length);
  Control::SetHeight(vertical_ ? length : 1);
}

void ScrollBar::Draw(screen::Canvas& canvas) {
  const screen::Attr attr = ScrollBarAttr(Owner().Rt(), EffectivelyEnabled());
  const ScrollGeometry geometry = Geometry();
  const int thickness = vertical_ ? Width() : Height();
  // A bar thicker than one cell repeats the same line of cells side by side.
  for (int i = 0; i < thickness; ++i) {
    const screen::Point at = vertical_ ? screen::Point{i, 0} : screen::Point{0, i};
    geometry.Draw(canvas, at, vertical_, attr, HasFocus());
  }
}

// Both pairs of arrow keys work in either orientation. A key the bar knows counts as handled even
// at the end of the range, where the value stays put.
bool ScrollBar::HandleKey(const term::KeyEvent& key) {
  const ScrollGeometry geometry = Geometry();
  switch (key.code) {
    case term::key::Up:
    case term::key::Left: Update(geometry.Stepped(-smallChange_)); return true;
    case term::key::Down:
    case term::key::Right: Update(geometry.Stepped(smallChange_)); return true;
    case term::key::PageUp: Update(geometry.Stepped(-largeChange_)); return true;
    case term::key::PageDown: Update(geometry.Stepped(largeChange_)); return true;
    case term::key::Home: Update(min_); return true;
    case term::key::End: Update(max_); return true;
    default: return false;
  }
}

void ScrollBar::HandleMouse(const term::MouseEvent& event, screen::Point local) {
  using Kind = term::MouseEvent::Kind;
  using Part = ScrollGeometry::Part;
  if (event.kind == Kind::Press && event.button != 1) return;  // the left button only
  const ScrollGeometry geometry = Geometry();
  const int cell = vertical_ ? local.y : local.x;
  switch (event.kind) {
    case Kind::Press:
      switch (geometry.HitTest(cell)) {
        case Part::DecArrow: Update(geometry.Stepped(-smallChange_)); break;
        case Part::IncArrow: Update(geometry.Stepped(smallChange_)); break;
        case Part::DecTrack: Update(geometry.Stepped(-largeChange_)); break;
        case Part::IncTrack: Update(geometry.Stepped(largeChange_)); break;
        // Pressing the thumb changes no value; it only lets the drags that follow do so.
        case Part::Thumb: dragging_ = true; break;
        case Part::None: break;
      }
      break;
    case Kind::Drag:
      // A drag that began on an arrow or the track is ignored. The pointer may have left the bar,
      // which ValueAt meets by clamping the cell to the track.
      if (dragging_) Update(geometry.ValueAt(cell));
      break;
    case Kind::Release: dragging_ = false; break;
    default: break;  // the runtime turns the wheel into steps of the form's attached bar
  }
}

}  // namespace qx::ui
