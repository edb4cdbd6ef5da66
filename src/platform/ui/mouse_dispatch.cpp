// The mouse: presses pick a form and a control, which then has the mouse captured until
// the release; the platform detects double clicks itself (two presses on one cell within
// the double-click time) and marks the second press; the wheel scrolls what lies under
// the pointer.
#include <algorithm>

#include "platform/ui/runtime_impl.h"
#include "platform/ui/scrollbar.h"

namespace qx::ui {

namespace {

constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kWheelLines = 3;

screen::Point Local(const Control& c, int x, int y) {
  const screen::Rect r = c.ScreenRect();
  return {x - r.x, y - r.y};
}

}  // namespace

void Runtime::Impl::DropCapture() {
  // The control is null when the press was on a form's control box, which has nothing to cancel.
  if (capture && capture->control) capture->control->CancelMouse();
  capture.reset();
}

Form* Runtime::Impl::FormAt(screen::Point p) const {
  for (auto it = zOrder.rbegin(); it != zOrder.rend(); ++it) {
    // The last form in zOrder is the topmost. If it cannot be reached it still hides those below,
    // so the search ends instead of passing the press through.
    if ((*it)->Bounds().Contains(p)) return Reachable(**it) ? *it : nullptr;
  }
  return nullptr;
}

void Runtime::Impl::DispatchMouse(const term::MouseEvent& event) {
  using Kind = term::MouseEvent::Kind;
  const screen::Point p{event.x, event.y};
  if (event.kind == Kind::WheelUp || event.kind == Kind::WheelDown) {
    if (Form* form = FormAt(p)) DispatchWheel(*form, event);
    return;
  }
  if (event.kind == Kind::Drag || event.kind == Kind::Release) {
    if (!capture) return;
    // The copy keeps the form alive while its handlers run, even after capture is reset or
    // replaced.
    const Capture held = *capture;
    if (event.kind == Kind::Release) capture.reset();
    Form& form = *held.form;
    if (form.Unloaded() || !form.Visible()) return;
    if (held.controlBox) {
      // Unloads on release inside the control box; letting go elsewhere abandons it.
      if (event.kind == Kind::Release && form.InControlBox(p)) rt.Unload(form);
      return;
    }
    held.control->HandleMouse(event, Local(*held.control, event.x, event.y));
    return;
  }

  term::MouseEvent press = event;
  // The time order is checked first because the subtraction would wrap if the clock stamp went
  // back.
  const bool pairs = lastPress.pairing && lastPress.x == p.x && lastPress.y == p.y &&
                     lastPress.button == event.button && event.timeMs >= lastPress.timeMs &&
                     event.timeMs - lastPress.timeMs <= kDoubleClickMs;
  if (pairs) {
    press.clicks = 2;
    // The second press cannot begin another pair, so three quick presses make one double click and
    // one single press.
    lastPress.pairing = false;
  } else {
    lastPress = {p.x, p.y, event.button, event.timeMs, true};
  }

  DropCapture();  // a press while another is held: its release was lost
  Form* target = FormAt(p);
  if (!target) return;
  // Holds the form through the focus change and the press, whose handlers may unload it.
  const std::shared_ptr<Form> keep = target->shared_from_this();
  RaiseToTop(*target);
  if (target->InControlBox(p)) {
    capture = Capture{keep, nullptr, true};
    return;
  }
  Control* control = target->ControlAt(p);
  if (!control) return;
  if (control->TabStop() && control->CanFocus()) control->SetFocus();
  // Set before the control handles the press, so that code run from there can still drop the
  // capture.
  capture = Capture{keep, control, false};
  control->HandleMouse(press, Local(*control, p.x, p.y));
}

void Runtime::Impl::DispatchWheel(Form& form, const term::MouseEvent& event) {
  const std::shared_ptr<Form> keep = form.shared_from_this();
  const screen::Point p{event.x, event.y};
  Control* control = form.ControlAt(p);
  if (control && control->TakesWheel()) {
    control->HandleMouse(event, Local(*control, p.x, p.y));
    return;
  }
  ScrollBar* bar = form.AttachedVertical();
  if (!bar || !bar->Shown() || !bar->EffectivelyEnabled()) return;
  const int step = kWheelLines * bar->SmallChange();
  const int wanted = bar->Value() + (event.kind == term::MouseEvent::Kind::WheelUp ? -step : step);
  // Min may be larger than Max, and std::clamp needs its limits in order. With a range of 0 to 20,
  // SmallChange 2 and value 4, wheel up wants -2 and gets 0.
  bar->SetValue(std::clamp(wanted, std::min(bar->Min(), bar->Max()), std::max(bar->Min(), bar->Max())));
}

}  // namespace qx::ui
