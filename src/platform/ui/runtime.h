#pragma once
// The forms runtime: registry of form layouts and loaded forms, z-order, focus, the
// nesting event loop (modal Show and MessageBox), drawing, clipboard, screen size and
// appearance settings. One per process, created at start-up with its two backends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/utf8.h"
#include "platform/screen/buffer.h"
#include "platform/term/backend.h"
#include "platform/ui/appearance.h"
#include "platform/ui/form.h"
#include "platform/ui/handlers.h"
#include "platform/ui/layout.h"

namespace qx::ui {

class PictureBox;

class Runtime {
 public:
  Runtime(term::Display& display, term::InputSource& input);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process (the most recently created one that still lives).
  static Runtime& Current();

  // Makes a form known by its layout and handler table (both must outlive the runtime).
  // std::logic_error when the table binds a control the layout does not have.
  void Register(const FormLayout& layout, const FormHandlers& handlers);
  // Any touch of a form goes through here: loads it (firing Load) when not loaded.
  Form& Touch(std::string_view name);
  bool IsLoaded(std::string_view name) const;
  // Fires Unload (Cancel 0); unless cancelled, hides and discards the form. Destruction
  // waits until no handler of the form is running. Nothing when not loaded.
  void Unload(std::string_view name);
  void Unload(Form& form);

  // Runs a nested event loop until the form is hidden or unloaded; while work, if any,
  // returns that more remains, it runs between the events that have arrived.
  void ShowModal(Form& form, std::function<bool()> work = nullptr);
  void ShowModeless(Form& form);
  void Hide(Form& form);

  // Modal message box; button set 0 is one "OK" button. Enter and Esc close it.
  void MessageBox(std::string_view message, int buttons, std::string_view title);

  int GetAppearance(Setting s) const { return appearance_.Get(s); }
  // Takes effect at once; DesktopPattern 0 takes the snapshot of the caller's screen.
  // InvalidPropertyValue for a colour outside 0..15 or a pattern outside 0..255.
  void SetAppearance(Setting s, int value);

  int ScreenWidth() const;
  int ScreenHeight() const;
  // Milliseconds on the input's clock.
  std::uint64_t ClockMs() const;
  // Whether input has arrived that the event loop has not taken yet (the end of the
  // input too): work done outside the loop can make way for it.
  bool InputWaiting() const;

  // How the text of forms and controls is read: code page 437 bytes, or UTF-8 while a
  // UTF-8 help file is shown. Picture boxes print, canvases draw and the terminal's
  // clipboard gets the text accordingly.
  lang::Encoding TextEncoding() const { return textEncoding_; }
  void SetTextEncoding(lang::Encoding e) { textEncoding_ = e; }

  void SetClipboardText(std::string_view text);
  const std::string& ClipboardText() const { return clipboard_; }

  void PrintTarget(PictureBox& box);
  // IllegalFunctionCall when no print target has been chosen.
  void PrintLine(std::string_view text);

  // Composes the whole screen from the model and presents it (only changes are sent);
  // nothing while input is waiting, which the event loop takes first.
  void Redraw();
  // Work that should not hold up the frame being prepared: it runs once the event loop
  // has presented that frame, and in any case before the next event is dispatched, so
  // that no handler ever sees the state before it.
  void AfterPresent(std::function<void()> work);
  // The form that has the focus (topmost visible form), or null.
  Form* ActiveForm() const;

  // Keeps a form alive while one of its handlers runs; while any handler runs, unloaded
  // forms are kept too, so that no reference a handler holds can dangle.
  class HandlerScope {
   public:
    explicit HandlerScope(Form& form);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    std::shared_ptr<Form> keep_;
  };

  // The inner state, shared by the files that implement the runtime.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Appearance appearance_;
  std::string clipboard_;
  lang::Encoding textEncoding_ = lang::Encoding::CodePage437;
  term::Display* display_;
  term::InputSource* input_;
  Runtime* previous_;
};

// A module's handle on one of its forms: every use touches (and so loads) it.
class FormRef {
 public:
  constexpr explicit FormRef(std::string_view name) : name_(name) {}
  Form* operator->() const { return &Runtime::Current().Touch(name_); }
  Form& operator*() const { return Runtime::Current().Touch(name_); }
  bool Loaded() const { return Runtime::Current().IsLoaded(name_); }
  void Unload() const { Runtime::Current().Unload(name_); }
  std::string_view Name() const { return name_; }

 private:
  std::string_view name_;
};

// Shorthands for the application modules.
inline void MessageBox(std::string_view message, int buttons, std::string_view title) {
  Runtime::Current().MessageBox(message, buttons, title);
}
inline int ScreenWidth() { return Runtime::Current().ScreenWidth(); }
inline std::uint64_t ClockMs() { return Runtime::Current().ClockMs(); }
inline bool InputWaiting() { return Runtime::Current().InputWaiting(); }
inline int ScreenHeight() { return Runtime::Current().ScreenHeight(); }
inline void SetClipboardText(std::string_view text) { Runtime::Current().SetClipboardText(text); }

}  // namespace qx::ui
