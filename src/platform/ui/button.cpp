// A button of three rows or more is a raised frame lit from the top left (ThreeDLook) or
// a plain frame; lower ones are a face between brackets. The focus, and the Default
// button while no other button holds the focus, get a double frame (or arrows), so the
// user always sees what Enter will press.
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/runtime.h"

namespace qx::ui {

namespace {
constexpr int kHighlightColor = 15;
}  // namespace

Button::Button(Form& form, const ControlLayout& layout)
    : Control(form, layout), caption_(layout.caption), default_(layout.isDefault), cancel_(layout.isCancel) {
  shown_.Continue(caption_);
}

void Button::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  shown_ = {};
  shown_.Continue(caption_);
}

void Button::Click() {
  if (!Shown() || !EffectivelyEnabled()) return;
  FireClick();
}

bool Button::Emphasised() const {
  const Form& form = Owner();
  if (form.Rt().ActiveForm() != &form) return false;
  if (HasFocus()) return true;
  const Control* focused = form.ActiveControl();
  return default_ && form.DefaultButton() == this && !(focused && focused->TakesEnter());
}

void Button::Draw(screen::Canvas& canvas) {
  using screen::MakeAttr;
  const int w = Width(), h = Height();
  const bool enabled = EffectivelyEnabled();
  const screen::Attr face = MakeAttr(ForeColor(), BackColor());
  const bool framed = h >= 3 && w >= 3;
  // A frame covers the edges.
  canvas.Fill(framed ? screen::Rect{1, 1, w - 2, h - 2} : screen::Rect{0, 0, w, h}, ' ', face);

  const bool emphasised = Emphasised();
  const auto line = emphasised ? screen::Line::Double : screen::Line::Single;
  if (framed) {
    if (AppearanceValue(Setting::ThreeDLook) != 0) {
      screen::Attr light = MakeAttr(kHighlightColor, BackColor());
      screen::Attr dark = MakeAttr(AppearanceValue(Setting::ButtonAccentColor), BackColor());
      if (pressed_) std::swap(light, dark);
      canvas.Bevel({0, 0, w, h}, light, dark, line);
    } else {
      canvas.Box({0, 0, w, h}, face, line);
    }
  } else if (w >= 4) {
    // On the caption's row.
    canvas.Put(0, (h - 1) / 2, emphasised ? screen::glyph::kRightTriangle : '[', face);
    canvas.Put(w - 1, (h - 1) / 2, emphasised ? screen::glyph::kLeftTriangle : ']', face);
  }

  const screen::Attr text = enabled ? face : MakeAttr(AppearanceValue(Setting::DisabledForeColor), BackColor());
  const screen::Attr access = enabled ? MakeAttr(AppearanceValue(Setting::AccessKeyColor), BackColor()) : text;
  const screen::Rect inside = Inside();
  const screen::Point at = CaptionAt();
  canvas.Sub(inside).Caption(at.x - inside.x, at.y - inside.y, shown_, text, access);
}

screen::Rect Button::Inside() const {
  const int w = Width(), h = Height();
  if (h >= 3 && w >= 3) return {1, 1, w - 2, h - 2};
  if (w >= 4) return {1, 0, w - 2, h};
  return {0, 0, w, h};
}

screen::Point Button::CaptionAt() const {
  const screen::Rect inside = Inside();
  const int length = static_cast<int>(shown_.Text().size());
  return {inside.x + std::max(0, (inside.width - length) / 2) + (pressed_ ? 1 : 0),
          inside.y + (inside.height - 1) / 2};
}

screen::Point Button::CursorPosition() const {
  const screen::Rect r = ScreenRect();
  const screen::Point at = CaptionAt();
  return {r.x + at.x, r.y + at.y};
}

bool Button::HandleKey(const term::KeyEvent& key) {
  // The character decides, as the KeyPress handlers left it.
  if (key.ch != ' ' && key.ch != '\r') return false;
  Click();
  return true;
}

void Button::HandleMouse(const term::MouseEvent& event, screen::Point local) {
  if (event.button != 1) return;
  const bool inside = local.x >= 0 && local.y >= 0 && local.x < Width() && local.y < Height();
  switch (event.kind) {
    case term::MouseEvent::Kind::Press: pressed_ = true; break;
    case term::MouseEvent::Kind::Drag: pressed_ = inside; break;
    case term::MouseEvent::Kind::Release: {
      const bool click = pressed_ && inside;
      pressed_ = false;
      if (click) Click();
      break;
    }
    default: break;
  }
}

}  // namespace qx::ui
