/*
 * Builds a form's controls from its layout and answers what input handling and drawing ask of
 * them: which control has the focus, which comes next, which lies under a cell. Position setters
 * store their value directly, while every size change goes through SetSize, which places the
 * frame's scroll bars again before Resize can fire. Showing, hiding, redrawing and unloading are
 * handed to the runtime. The searches share one list in creation order: the first match wins for
 * names, button roles and access keys, but hit tests run backwards because later controls are
 * drawn on top.
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/lang/error.h"
#include "platform/lang/text.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/textbox.h"

namespace qx::ui {

namespace {

// Attached scroll bars are also listed in frameBars, for the form to place them.
std::unique_ptr<Control> Build(Form& form, const ControlLayout& layout,
                               std::vector<ScrollBar*>& frameBars) {
  switch (layout.kind) {
    case ControlKind::Button: return std::make_unique<Button>(form, layout);
    case ControlKind::Label: return std::make_unique<Label>(form, layout);
    case ControlKind::ListBox: return std::make_unique<ListBox>(form, layout);
    case ControlKind::TextBox: return std::make_unique<TextBox>(form, layout);
    case ControlKind::PictureBox: return std::make_unique<PictureBox>(form, layout);
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar: {
      auto bar = std::make_unique<ScrollBar>(form, layout);
      // frameBars holds plain pointers. They stay valid when the unique_ptr moves into controls_,
      // since the bar itself does not move.
      if (bar->OnFrame()) frameBars.push_back(bar.get());
      return bar;
    }
  }
  // Reached only by a kind that no case lists, so a bad layout raises an error instead of adding a
  // null control.
  lang::Raise(lang::ErrorCode::IllegalFunctionCall);
}

}  // namespace

Form::Form(Runtime& runtime, const FormLayout& layout, const FormHandlers& handlers)
    : runtime_(&runtime),
      handlers_(&handlers),
      name_(layout.name),
      caption_(layout.caption),
      tag_(layout.tag),
      left_(layout.left),
      top_(layout.top),
      width_(layout.width),
      height_(layout.height),
      backColor_(CheckedColour(layout.backColor)),
      foreColor_(CheckedColour(layout.foreColor)),
      controlBox_(layout.controlBox),
      autoRedraw_(layout.autoRedraw) {
  if (width_ < 0 || height_ < 0) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  controls_.reserve(layout.controls.size());
  for (const ControlLayout& c : layout.controls) controls_.push_back(Build(*this, c, frameBars_));
  // Containers are resolved in a second pass, so a control may name a picture box that comes later
  // in the layout. Find raises ControlNotFound for an unknown name.
  for (size_t i = 0; i < controls_.size(); ++i) {
    const std::string_view container = layout.controls[i].container;
    if (container.empty()) continue;
    auto* box = dynamic_cast<PictureBox*>(&Find(container));
    // A box inside itself would never be drawn or hit, because both walks start from the controls
    // without a container.
    if (!box || box == controls_[i].get()) lang::Raise(lang::ErrorCode::TypeMismatch);
    controls_[i]->SetContainer(box);
  }
  LayoutAttached();
}

Form::~Form() = default;

void Form::SetCaption(std::string caption) { caption_ = std::move(caption); }

void Form::SetLeft(int v) {
  left_ = v;
  // Setting one edge ends the centring on both axes; otherwise the next Recentre would overwrite
  // the value.
  centring_.reset();
}
void Form::SetTop(int v) {
  top_ = v;
  centring_.reset();
}
void Form::SetWidth(int v) { SetSize(v, height_); }
void Form::SetHeight(int v) { SetSize(width_, v); }

void Form::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  centring_.reset();
  // Comes last so that a Resize handler already sees the new position.
  SetSize(width, height);
}

void Form::Centre(int raise, bool onScreen) {
  centring_ = Centring{raise, onScreen};
  Recentre();
}

void Form::Recentre() {
  if (!centring_) return;
  // On an 80 by 25 screen, a 40 by 10 form with raise 2 gets left 20 and top 7 - 2 = 5. A form 100
  // wide gets left -10, which onScreen turns into 0.
  left_ = (runtime_->ScreenWidth() - width_) / 2;
  top_ = (runtime_->ScreenHeight() - height_) / 2 - centring_->raise;
  if (centring_->onScreen) {
    left_ = std::max(0, left_);
    top_ = std::max(0, top_);
  }
}

void Form::SetSize(int width, int height) {
  if (width < 0 || height < 0) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  // An unchanged size stops here, so a Resize handler that sets the same size again does not fire
  // itself endlessly.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  LayoutAttached();
  if (visible_) FireResize();
}

void Form::SetBackColor(int c) { backColor_ = CheckedColour(c); }
void Form::SetForeColor(int c) { foreColor_ = CheckedColour(c); }

void Form::Show(bool modal) {
  if (unloaded_) return;
  if (modal) {
    runtime_->ShowModal(*this);
  } else {
    runtime_->ShowModeless(*this);
  }
}

void Form::ShowWhile(std::function<bool()> work) {
  if (!unloaded_) runtime_->ShowModal(*this, std::move(work));
}

void Form::Hide() { runtime_->Hide(*this); }
void Form::Refresh() { runtime_->Redraw(); }
void Form::Unload() { runtime_->Unload(*this); }

Control& Form::Find(std::string_view name, int index) const {
  // A negative index matches any element, so for a control array the one created first is
  // returned.
  for (const auto& c : controls_) {
    if ((index < 0 || c->Index() == index) && lang::SameUpperCase(c->Name(), name)) return *c;
  }
  lang::Raise(lang::ErrorCode::ControlNotFound);
}

void Form::SetActiveControl(Control* c) {
  if (c == active_) return;
  Control* old = active_;
  // Changed before the notifications, so that ActiveControl already gives the new control while
  // the old one is told of its loss. Whether c can take the focus is not checked here.
  active_ = c;
  if (old) old->OnFocusChanged(false);
  if (c) c->OnFocusChanged(true);
}

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> order;
  for (const auto& c : controls_) {
    if (c->TabStop() && c->CanFocus()) order.push_back(c.get());
  }
  // The stable sort keeps creation order among controls with equal TabIndex.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

Control* Form::FirstFocus() const {
  const std::vector<Control*> order = TabOrder();
  for (Control* c : order) {
    if (c->Kind() != ControlKind::Button) return c;
  }
  return order.empty() ? nullptr : order.front();
}

Control* Form::NextTabStop(bool backward) const {
  const std::vector<Control*> order = TabOrder();
  if (order.empty()) return nullptr;
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto at = std::find(order.begin(), order.end(), active_);
  std::ptrdiff_t i;
  if (at != order.end()) {
    // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from going
    // negative: with 3 stops, back from 0 gives (0 + 2) % 3 = 2.
    i = (at - order.begin() + (backward ? n - 1 : 1)) % n;
  } else if (!active_) {
    i = backward ? n - 1 : 0;
  } else if (backward) {
    // From a control outside the tab order: the last stop before it, else the last.
    i = n - 1;
    // With stops at TabIndex 1, 3 and 5 and the active control at 4, the last hit is 3. If nothing
    // is lower, i keeps the last stop, which is the wrap.
    for (std::ptrdiff_t k = 0; k < n; ++k) {
      if (order[k]->TabIndex() < active_->TabIndex()) i = k;
    }
  } else {
    i = 0;
    // Runs downwards so that the last hit is the nearest higher stop: from 4 among 1, 3 and 5 it
    // is 5. Without a hit the first stop remains.
    for (std::ptrdiff_t k = n - 1; k >= 0; --k) {
      if (order[k]->TabIndex() > active_->TabIndex()) i = k;
    }
  }
  return order[i];
}

Control* Form::TabStopAfter(const Control& from) const {
  const std::vector<Control*> order = TabOrder();
  for (Control* c : order) {
    if (c->TabIndex() > from.TabIndex()) return c;
  }
  return order.empty() ? nullptr : order.front();
}

void Form::CheckFocus() {
  // FirstFocus may return null, which leaves the form without an active control.
  if (active_ && !active_->CanFocus()) SetActiveControl(FirstFocus());
}

void Form::LayoutAttached() {
  // Attached bars lie on the frame: the right column from the first row below the title,
  // the bottom row from the first column after the corner. Their geometry is given in
  // client coordinates like every control's, so the frame is at -1 and at the client size.
  for (ScrollBar* bar : frameBars_) {
    // On an 80 by 25 form the client is 78 by 23, so the vertical bar gets column 78 and the
    // horizontal one row 23, both just past the client area.
    if (bar->Vertical()) {
      bar->Place(ClientWidth(), 0, ClientHeight());
    } else {
      bar->Place(0, ClientHeight(), ClientWidth());
    }
  }
}

ScrollBar* Form::AttachedVertical() const {
  for (ScrollBar* bar : frameBars_) {
    if (bar->Vertical()) return bar;
  }
  return nullptr;
}

Button* Form::DefaultButton() const {
  for (const auto& c : controls_) {
    if (c->Kind() != ControlKind::Button) continue;
    // The cast relies on Build creating a Button for this kind. Hidden or disabled buttons are
    // passed over, so a later button with the role can take the key.
    auto* b = static_cast<Button*>(c.get());
    if (b->IsDefault() && b->Shown() && b->EffectivelyEnabled()) return b;
  }
  return nullptr;
}

Button* Form::CancelButton() const {
  for (const auto& c : controls_) {
    if (c->Kind() != ControlKind::Button) continue;
    auto* b = static_cast<Button*>(c.get());
    if (b->IsCancel() && b->Shown() && b->EffectivelyEnabled()) return b;
  }
  return nullptr;
}

Control* Form::AccessKeyControl(char key) const {
  for (const auto& c : controls_) {
    if (c->Kind() != ControlKind::Button && c->Kind() != ControlKind::Label) continue;
    // The comparison is exact, so key must be a capital. If captions share a key, the control
    // created first gets it.
    if (c->Shown() && c->EffectivelyEnabled() && screen::AccessKey(c->Caption()) == key) return c.get();
  }
  return nullptr;
}

bool Form::InControlBox(screen::Point p) const {
  // The same three cells and the same minimum width as in DrawTitle; the two must change together.
  return controlBox_ && width_ >= kControlBoxMinWidth && p.y == top_ && p.x >= left_ + 1 &&
         p.x <= left_ + 3;
}

Control* Form::ControlAt(screen::Point p) const {
  // Frame bars are tried first because ChildAt skips them and they lie outside the client area.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    if (c.OnFrame() && c.Shown() && c.EffectivelyEnabled() && c.VisibleRect().Contains(p)) return &c;
  }
  return ChildAt(nullptr, p);
}

Control* Form::ChildAt(const PictureBox* container, screen::Point p) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    if (c.Container() != container || c.OnFrame() || !c.Visible()) continue;
    if (!c.VisibleRect().Contains(p)) continue;
    if (auto* box = dynamic_cast<PictureBox*>(&c)) {
      // Children lie on top of their box, so they are asked before it. The box itself answers only
      // when none of them does.
      if (Control* child = ChildAt(box, p)) return child;
    }
    // A disabled control does not end the search; the cell goes to whatever enabled control lies
    // beneath it.
    if (c.EffectivelyEnabled()) return &c;
  }
  return nullptr;
}

void Form::FireLoad() {
  if (!handlers_->Load) return;
  Runtime::HandlerScope scope(*this);
  handlers_->Load();
}

void Form::FireResize() {
  // A size change can still reach a form after its unload, and its handler must not run then.
  if (!handlers_->Resize || unloaded_) return;
  Runtime::HandlerScope scope(*this);
  handlers_->Resize();
}

void Form::FireUnload(int& cancel) {
  if (!handlers_->Unload) return;
  Runtime::HandlerScope scope(*this);
  // cancel is passed by reference, so the value the handler sets gets back to the caller.
  handlers_->Unload(cancel);
}

}  // namespace qx::ui
