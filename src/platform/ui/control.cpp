/*
 * Keeps the state that controls have in common and refuses bad sizes and colours before they are
 * stored. Whether a control is shown, enabled and where it lies is worked out afresh through its
 * chain of containers, so a change to a picture box reaches its contents without touching them.
 * The focus belongs to the form: a control asks for it and reports changes that may cost it.
 * Events go to handlers looked up once, at construction.
 */
#include "platform/ui/control.h"

#include "platform/lang/error.h"
#include "platform/lang/text.h"
#include "platform/ui/form.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

namespace qx::ui {

namespace {

// Zero is a valid size. Raise does not return, so a setter that is given a negative value keeps
// the old one.
int CheckedSize(int v) {
  if (v < 0) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  return v;
}

// Letter case is ignored and the first match wins. The result points into the form's table, so
// that entry must stay in place as long as the control lives.
const ControlHandlers* BoundHandlers(const FormHandlers& table, std::string_view name) {
  const std::string key = lang::UpperCase(name);
  for (const auto& [bound, handlers] : table.controls) {
    if (lang::UpperCase(bound) == key) return &handlers;
  }
  return nullptr;
}

}  // namespace

// Controls that share a name share one handler entry and are told apart by the index passed to it.
// A label is no tab stop, whatever its layout says.
Control::Control(Form& form, const ControlLayout& layout)
    : form_(&form),
      name_(layout.name),
      index_(layout.index),
      kind_(layout.kind),
      left_(layout.left),
      top_(layout.top),
      width_(CheckedSize(layout.width)),
      height_(CheckedSize(layout.height)),
      visible_(layout.visible),
      enabled_(layout.enabled),
      backColor_(CheckedColour(layout.backColor)),
      foreColor_(CheckedColour(layout.foreColor)),
      tabIndex_(layout.tabIndex),
      tabStop_(layout.kind != ControlKind::Label && layout.tabStop),
      handlers_(BoundHandlers(form.Handlers(), layout.name)) {}

void Control::SetLeft(int v) { left_ = v; }
void Control::SetTop(int v) { top_ = v; }
void Control::SetWidth(int v) { width_ = CheckedSize(v); }
void Control::SetHeight(int v) { height_ = CheckedSize(v); }

void Control::Move(int left, int top, int width, int height) {
  // Through the virtual setters, so that a kind which overrides one also sees moves made here.
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

void Control::SetVisible(bool v) {
  visible_ = v;
  // After the flag is stored, because the form has to judge the focus by the new state. The
  // control that loses it may be one inside this container.
  form_->CheckFocus();
}

void Control::SetEnabled(bool v) {
  enabled_ = v;
  form_->CheckFocus();
}

bool Control::EffectivelyEnabled() const {
  return enabled_ && (!container_ || container_->EffectivelyEnabled());
}

void Control::SetBackColor(int c) { backColor_ = CheckedColour(c); }
void Control::SetForeColor(int c) { foreColor_ = CheckedColour(c); }

std::string Control::Caption() const { lang::Raise(lang::ErrorCode::TypeMismatch); }
void Control::SetCaption(std::string) { lang::Raise(lang::ErrorCode::TypeMismatch); }
std::string Control::Text() const { lang::Raise(lang::ErrorCode::TypeMismatch); }
void Control::SetText(std::string) { lang::Raise(lang::ErrorCode::TypeMismatch); }

bool Control::CanFocus() const { return Shown() && EffectivelyEnabled(); }

void Control::SetFocus() {
  // CanFocus is virtual, so a kind can refuse the focus on grounds of its own.
  if (!CanFocus()) lang::Raise(lang::ErrorCode::IllegalFunctionCall);
  form_->SetActiveControl(this);
}

bool Control::HasFocus() const {
  // A form keeps its active control while another form is active, so both conditions are needed.
  return form_->ActiveControl() == this && form_->Rt().ActiveForm() == form_;
}

screen::Rect Control::ScreenRect() const {
  screen::Point origin{form_->ClientRect().x, form_->ClientRect().y};
  if (container_) {
    const screen::Rect box = container_->ScreenRect();
    const int inset = container_->Border() ? 1 : 0;
    // Positions count from inside the border: in a bordered box at (10, 5), a control with left 2
    // and top 1 lands at (13, 7).
    origin = {box.x + inset, box.y + inset};
  }
  return {origin.x + left_, origin.y + top_, width_, height_};
}

screen::Rect Control::VisibleRect() const {
  // A control on the frame lies outside the client area and would be clipped away by it.
  screen::Rect area = OnFrame() ? form_->Bounds() : form_->ClientRect();
  if (container_) {
    const screen::Rect box = container_->ScreenRect();
    const int inset = container_->Border() ? 1 : 0;
    // The container's own visible part comes first, so outer boxes and the form clip too. With a
    // client area over columns 11 to 18, a control over columns 16 to 21 keeps 16 to 18.
    area = container_->VisibleRect().Intersect(
        {box.x + inset, box.y + inset, container_->ClientWidth(), container_->ClientHeight()});
  }
  return ScreenRect().Intersect(area);
}

screen::Point Control::CursorPosition() const {
  // Not clipped: Compose clamps the cursor to the frame afterwards.
  const screen::Rect r = ScreenRect();
  return {r.x, r.y};
}

bool Control::Shown() const { return visible_ && (!container_ || container_->Shown()); }

bool Control::HandleKey(const term::KeyEvent&) { return false; }
void Control::HandleMouse(const term::MouseEvent&, screen::Point) {}
void Control::CancelMouse() {}
void Control::OnFocusChanged(bool) {}

void Control::FireClick() {
  // The entry may exist with no Click in it, and calling an empty std::function would throw, so
  // both are tested. The other Fire methods keep the same order.
  if (!handlers_ || !handlers_->Click || form_->Unloaded()) return;
  // A named local, so the scope lasts until the handler has returned or thrown.
  Runtime::HandlerScope scope(*form_);
  handlers_->Click(index_);
}

void Control::FireDoubleClick() {
  if (!handlers_ || !handlers_->DoubleClick || form_->Unloaded()) return;
  Runtime::HandlerScope scope(*form_);
  handlers_->DoubleClick(index_);
}

void Control::FireChange() {
  if (!handlers_ || !handlers_->Change || form_->Unloaded()) return;
  Runtime::HandlerScope scope(*form_);
  handlers_->Change(index_);
}

void Control::FireKeyPress(int& keyAscii) {
  if (!handlers_ || !handlers_->KeyPress || form_->Unloaded()) return;
  Runtime::HandlerScope scope(*form_);
  // The key goes by reference: what the handler writes is what the caller goes on with, and with
  // no handler it stays as it was.
  handlers_->KeyPress(index_, keyAscii);
}

void Control::FireKeyUp(int& keyCode, int& shift) {
  if (!handlers_ || !handlers_->KeyUp || form_->Unloaded()) return;
  Runtime::HandlerScope scope(*form_);
  handlers_->KeyUp(index_, keyCode, shift);
}

void Control::FireMouseUp(int& button, int& shift, float& x, float& y) {
  if (!handlers_ || !handlers_->MouseUp || form_->Unloaded()) return;
  Runtime::HandlerScope scope(*form_);
  handlers_->MouseUp(index_, button, shift, x, y);
}

screen::Attr Control::NormalAttr() const {
  // Only the fore colour gives way. A control in a disabled picture box is drawn as disabled too,
  // though its own flag is still set.
  const int fore = EffectivelyEnabled() ? foreColor_ : AppearanceValue(Setting::DisabledForeColor);
  return screen::MakeAttr(fore, backColor_);
}

int Control::AppearanceValue(Setting s) const { return form_->Rt().GetAppearance(s); }

}  // namespace qx::ui
