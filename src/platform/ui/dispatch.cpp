// Keys in phases, all to the active form: its access keys (Alt+letter), then Tab and
// Shift+Tab, then Enter and Esc for its Default and Cancel buttons, then the focused
// control (KeyPress, the control's own handling, KeyUp). What remains of a key's way is
// skipped once a handler has unloaded or hidden the form; the form object itself stays
// alive until the dispatch is over.
#include <cctype>

#include "platform/ui/button.h"
#include "platform/ui/runtime_impl.h"

namespace qx::ui {

namespace {

bool Gone(const Form& form) { return form.Unloaded() || !form.Visible(); }

}  // namespace

void Runtime::Impl::Dispatch(const term::InputEvent& event) {
  if (const auto* key = std::get_if<term::KeyEvent>(&event)) {
    DispatchKey(*key);
  } else if (const auto* mouse = std::get_if<term::MouseEvent>(&event)) {
    DispatchMouse(*mouse);
  } else {
    // The next frame is composed at the display's new size; forms that centre
    // themselves centre again, the hidden ones and the message boxes too.
    for (const Entry& e : entries)
      if (e.form) e.form->Recentre();
    for (Form* form : zOrder) form->Recentre();
  }
}

void Runtime::Impl::DispatchKey(const term::KeyEvent& key) {
  Form* active = rt.ActiveForm();
  if (!active) return;
  const std::shared_ptr<Form> keep = active->shared_from_this();
  Form& form = *active;
  const int mods = key.shift & (term::shift::Ctrl | term::shift::Alt);

  if ((key.shift & term::shift::Alt) && key.ch == 0 && key.code < 128 &&
      std::isalnum(key.code)) {
    if (Control* target = form.AccessKeyControl(static_cast<char>(key.code))) {
      target->OnAccessKey();
      return;
    }
  }

  if (key.code == term::key::Tab && mods == 0) {
    if (Control* next = form.NextTabStop((key.shift & term::shift::Shift) != 0)) next->SetFocus();
    Control* focused = form.ActiveControl();
    if (!focused) return;
    int code = key.code, shift = key.shift;
    focused->FireKeyUp(code, shift);
    return;
  }

  Control* focused = form.ActiveControl();
  if (key.code == term::key::Enter && mods == 0 && !(focused && focused->TakesEnter())) {
    if (Button* def = form.DefaultButton()) {
      def->Click();
      return;
    }
  }
  if (key.code == term::key::Escape && mods == 0) {
    if (Button* cancel = form.CancelButton()) {
      cancel->Click();
      return;
    }
  }
  if (focused && focused->CanFocus()) DeliverKeyToControl(form, *focused, key);
}

void Runtime::Impl::DeliverKeyToControl(Form& form, Control& control, term::KeyEvent key) {
  // A KeyPress handler that sets the character to 0 swallows it: the control does not
  // see it, but the release of the key is still reported.
  bool swallowed = false;
  if (key.ch != 0) {
    int ascii = key.ch;
    control.FireKeyPress(ascii);
    if (Gone(form)) return;
    // A character the handler changed is no longer the one typed.
    if ((ascii & 0xFF) != key.ch) key.unicode = 0;
    key.ch = ascii & 0xFF;
    swallowed = key.ch == 0;
  }
  if (!swallowed) {
    control.HandleKey(key);
    if (Gone(form)) return;
  }
  int code = key.code, shift = key.shift;
  control.FireKeyUp(code, shift);
}

}  // namespace qx::ui
