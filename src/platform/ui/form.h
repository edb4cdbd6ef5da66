#pragma once
// A loaded form: built from its layout, owning its controls. Geometry is in screen cells;
// the client area is inside the one-cell frame. Forms are created and destroyed only by
// the Runtime (load on first touch, deferred destruction on Unload).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/error.h"
#include "platform/ui/control.h"
#include "platform/ui/handlers.h"
#include "platform/ui/layout.h"

namespace qx::ui {

class Button;
class Runtime;
class ScrollBar;

class Form : public std::enable_shared_from_this<Form> {
 public:
  Form(Runtime& runtime, const FormLayout& layout, const FormHandlers& handlers);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Runtime& Rt() const { return *runtime_; }
  const std::string& Name() const { return name_; }
  const FormHandlers& Handlers() const { return *handlers_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // Text in the bottom frame row, at its right: what a window says about where the
  // reader is. Empty in every layout.
  void SetBottomCaption(std::string caption) { bottomCaption_ = std::move(caption); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);   // a size change fires Resize while the form is visible
  void SetHeight(int v);
  void Move(int left, int top, int width, int height);
  // Centres the form on the screen, the remainder of the division dropped, raise rows
  // above the centre; with onScreen never above or left of the screen. It stays centred
  // so (Recentre) when the screen's size changes, until its code places it itself.
  void Centre(int raise = 0, bool onScreen = false);
  void Recentre();
  int ClientWidth() const { return width_ > 2 ? width_ - 2 : 0; }
  int ClientHeight() const { return height_ > 2 ? height_ - 2 : 0; }
  int BackColor() const { return backColor_; }
  void SetBackColor(int c);
  int ForeColor() const { return foreColor_; }
  void SetForeColor(int c);
  bool ControlBox() const { return controlBox_; }
  bool AutoRedraw() const { return autoRedraw_; }

  bool Visible() const { return visible_; }
  // Modal Show returns when the form is hidden or unloaded. An unloaded form (one still
  // referenced after Unload) is inert: showing it does nothing; the next touch of its
  // name loads a fresh one.
  void Show(bool modal = false);
  // Modal Show that does work while it is up: work() does a slice and returns whether
  // more remains. Until then input is handled as it arrives, between slices, instead of
  // waited for; the form's buttons can stop the work by hiding the form.
  void ShowWhile(std::function<bool()> work);
  void Hide();
  void Refresh();
  void Unload();
  bool Unloaded() const { return unloaded_; }

  // Controls by name (case ignored) and element index; ControlNotFound when absent,
  // and from Get TypeMismatch when the control is of another kind.
  Control& Find(std::string_view name, int index = -1) const;
  template <class T>
  T& Get(std::string_view name, int index = -1) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // Focus within this form.
  Control* ActiveControl() const { return active_; }
  void SetActiveControl(Control* c);
  // First focus when shown: the first visible, enabled tab stop in tab order that is not
  // a button, else the first such button.
  Control* FirstFocus() const;
  // Next/previous tab stop after the active control, wrapping.
  Control* NextTabStop(bool backward) const;
  // The first tab stop after from in tab order (wrapping), for a label's access key.
  Control* TabStopAfter(const Control& from) const;
  // Moves the focus away from a control that can no longer take it.
  void CheckFocus();

  // Used by the runtime.
  void Draw(screen::ScreenBuffer& frame, bool focusedForm);
  screen::Rect Bounds() const { return {left_, top_, width_, height_}; }
  // The client area on the screen.
  screen::Rect ClientRect() const { return {left_ + 1, top_ + 1, ClientWidth(), ClientHeight()}; }
  void LayoutAttached();  // places attached scroll bars on the frame
  // While its Unload handler runs, a further Unload of the form does nothing.
  bool Unloading() const { return unloading_; }
  // The topmost enabled, visible control at a screen cell, or null.
  Control* ControlAt(screen::Point p) const;
  // Whether a screen cell is the control box.
  bool InControlBox(screen::Point p) const;
  // The attached vertical scroll bar, or null.
  ScrollBar* AttachedVertical() const;
  // The first shown, enabled button with this role, or null.
  Button* DefaultButton() const;
  Button* CancelButton() const;
  // The control whose caption has this access key (a capital), or null.
  Control* AccessKeyControl(char key) const;
  void FireLoad();
  void FireResize();
  void FireUnload(int& cancel);

 private:
  // Only the runtime shows, hides and unloads forms.
  friend class Runtime;
  void MarkVisible(bool v) { visible_ = v; }
  void MarkUnloaded() { unloaded_ = true; }
  void MarkUnloading(bool v) { unloading_ = v; }

  Runtime* runtime_;
  const FormHandlers* handlers_;
  std::string name_, caption_, bottomCaption_, tag_;
  int left_, top_, width_, height_;
  int backColor_, foreColor_;
  bool controlBox_, autoRedraw_;
  struct Centring {
    int raise;
    bool onScreen;
  };
  std::optional<Centring> centring_;  // set while the form keeps itself centred
  bool visible_ = false;
  bool unloaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<Control>> controls_;  // creation order
  std::vector<ScrollBar*> frameBars_;               // the attached scroll bars among them
  Control* active_ = nullptr;

  // The control box "[■]" at the left of the title row, where the form is wide enough.
  static constexpr int kControlBoxMinWidth = 6;
  // The largest area of the client that a picture box placed on the form shows.
  screen::Rect CoveredByPicture() const;
  void DrawTitle(screen::Canvas& screen, bool focusedForm) const;
  void DrawBottomCaption(screen::Canvas& screen) const;
  void DrawControl(screen::Canvas& client, Control& c) const;
  Control* ChildAt(const PictureBox* container, screen::Point p) const;
  std::vector<Control*> TabOrder() const;  // controls that can take the focus by Tab
  void SetSize(int width, int height);
};

template <class T>
T& Form::Get(std::string_view name, int index) const {
  auto* typed = dynamic_cast<T*>(&Find(name, index));
  if (!typed) lang::Raise(lang::ErrorCode::TypeMismatch);
  return *typed;
}

}  // namespace qx::ui
