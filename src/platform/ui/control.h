#pragma once
// The base of every control: name, geometry in its container's client area, colours,
// visibility, tab order, focus and event firing. One subclass per control kind.
#include <string>

#include "platform/screen/canvas.h"
#include "platform/term/events.h"
#include "platform/ui/appearance.h"
#include "platform/ui/handlers.h"
#include "platform/ui/layout.h"

namespace qx::ui {

class Form;
class PictureBox;

class Control {
 public:
  Control(Form& form, const ControlLayout& layout);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& Owner() const { return *form_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  ControlKind Kind() const { return kind_; }
  // The picture box that holds this control, or null for the form itself.
  PictureBox* Container() const { return container_; }
  void SetContainer(PictureBox* c) { container_ = c; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetLeft(int v);
  virtual void SetTop(int v);
  virtual void SetWidth(int v);
  virtual void SetHeight(int v);
  void Move(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Enabled, and so are all containers.
  bool EffectivelyEnabled() const;
  int BackColor() const { return backColor_; }
  void SetBackColor(int c);
  int ForeColor() const { return foreColor_; }
  void SetForeColor(int c);
  int TabIndex() const { return tabIndex_; }
  bool TabStop() const { return tabStop_; }

  // Caption of buttons and labels; TypeMismatch for kinds without one.
  virtual std::string Caption() const;
  virtual void SetCaption(std::string caption);
  // Text of list boxes (selected item) and text boxes; TypeMismatch elsewhere.
  virtual std::string Text() const;
  virtual void SetText(std::string text);

  // Visible and enabled, and so are all containers; labels never take the focus.
  virtual bool CanFocus() const;
  void SetFocus();
  bool HasFocus() const;

  // Absolute screen rectangle (clipped by nothing).
  screen::Rect ScreenRect() const;
  // The part of the screen where the control can be seen: clipped by its containers.
  screen::Rect VisibleRect() const;
  // Whether the control and every container up to the form are visible.
  bool Shown() const;
  // Whether the control lies on its form's frame rather than in the client area, as an
  // attached scroll bar does.
  virtual bool OnFrame() const { return false; }
  // The screen cell where the terminal's cursor rests while the control has the focus:
  // its first cell unless a kind knows a better place (a caret, a selected row).
  virtual screen::Point CursorPosition() const;

  // Used by the runtime. Draw gets a canvas whose origin is the control's top-left.
  virtual void Draw(screen::Canvas& canvas) = 0;
  // A key while the control has the focus, between its KeyPress and its KeyUp (which
  // the runtime fires either way); true when the control used it.
  virtual bool HandleKey(const term::KeyEvent& key);
  // Mouse events in control-local cells; Drag and Release come while captured.
  virtual void HandleMouse(const term::MouseEvent& event, screen::Point local);
  // The mouse was taken away before the release (a modal display began, the form was
  // hidden): whatever the press started is over.
  virtual void CancelMouse();
  virtual void OnFocusChanged(bool focused);
  // Its access key was pressed (Alt+letter); only captions have access keys.
  virtual void OnAccessKey() {}
  // Whether Enter, while the control has the focus, is the control's own key rather than
  // the form's Default button's.
  virtual bool TakesEnter() const { return false; }
  // Whether the wheel over the control scrolls the control itself (through HandleMouse)
  // rather than the form's attached vertical bar.
  virtual bool TakesWheel() const { return false; }

  // Firing the handlers bound to this control: nothing when none is bound or the form
  // has been unloaded. The runtime fires the key events; the controls fire the rest.
  void FireClick();
  void FireDoubleClick();
  void FireChange();
  void FireKeyPress(int& keyAscii);
  void FireKeyUp(int& keyCode, int& shift);
  void FireMouseUp(int& button, int& shift, float& x, float& y);

 protected:
  // Colours resolved for drawing: disabled fore colour where the control is disabled.
  screen::Attr NormalAttr() const;
  // An appearance setting of the runtime that owns the form.
  int AppearanceValue(Setting s) const;

 private:
  Form* form_;
  PictureBox* container_ = nullptr;
  std::string name_;
  int index_;
  ControlKind kind_;
  int left_, top_, width_, height_;
  bool visible_, enabled_;
  int backColor_, foreColor_;
  int tabIndex_;
  bool tabStop_;
  const ControlHandlers* handlers_ = nullptr;  // in the form's table; null when none bound
};

}  // namespace qx::ui
