#pragma once
// The runtime's inner state, shared by the files that implement it: registry, z-order,
// modal stack, mouse capture, deferred destruction and the composed frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/buffer.h"
#include "platform/ui/runtime.h"

namespace qx::ui {

struct Runtime::Impl {
  explicit Impl(Runtime& runtime) : rt(runtime) {}

  struct Entry {
    std::string key;  // upper-cased name
    const FormLayout* layout;
    const FormHandlers* handlers;
    std::shared_ptr<Form> form;  // null while not loaded
  };

  Runtime& rt;
  std::vector<Entry> entries;
  std::vector<Form*> zOrder;  // visible forms, bottom to top; each is kept alive elsewhere
  // A running modal loop: its form, and the forms that were shown before it, which input
  // cannot reach while it runs (whatever the modal form opens can be reached).
  struct ModalLevel {
    Form* form;
    std::vector<const Form*> below;
  };
  std::vector<ModalLevel> modal;  // innermost last
  // Unloaded forms wait here until no handler runs any more.
  std::vector<std::shared_ptr<Form>> graveyard;
  int handlerDepth = 0;

  std::optional<screen::ScreenBuffer> snapshot;  // the desktop while DesktopPattern is 0
  screen::ScreenBuffer frame;

  std::weak_ptr<Form> printForm;
  PictureBox* printBox = nullptr;

  struct Capture {
    std::shared_ptr<Form> form;
    Control* control = nullptr;  // null: the press was on the control box
    bool controlBox = false;
  };
  std::optional<Capture> capture;
  // Ends a capture that no release will end; the control forgets its press.
  void DropCapture();
  struct LastPress {
    int x = -1, y = -1, button = 0;
    std::uint64_t timeMs = 0;
    bool pairing = false;  // whether a further press would make a double click
  } lastPress;

  Entry* FindEntry(std::string_view name);
  const Entry* FindEntry(std::string_view name) const;
  void RaiseToTop(Form& form);
  // Puts a form into the z-order at the top, or, when the running modal loop shuts it
  // out, just below that loop's form: the keyboard and the title colours stay there.
  void Stack(Form& form);
  void RemoveFromZOrder(Form& form);
  void BuryUnloaded();
  // Whether input may reach a form: not while a modal loop of a later form runs.
  bool Reachable(const Form& form) const;
  // The topmost form at a screen cell that input may reach, or null.
  Form* FormAt(screen::Point p) const;
  // The loop of modal Show; before is the form that had the focus until then. While
  // work returns that more remains, it runs whenever no input has arrived.
  void RunModal(Form& form, Form* before, std::function<bool()> work);

  // Input taken while work after a frame was still to be done; the next to dispatch.
  std::optional<term::InputEvent> held;
  std::vector<std::function<void()>> afterPresent;
  // Held input, else input already waiting.
  std::optional<term::InputEvent> TakeWaiting();
  // Runs the work waiting for a frame; false when there was none.
  bool RunAfterPresent();

  // Composition.
  void Compose();
  // Composes the frame and presents it, whether input waits or not.
  void PresentFrame();
  void DrawDesktop();
  // On the focused thing of the active form: screen readers follow the cursor.
  screen::Point CursorPosition() const;

  // Dispatch.
  void Dispatch(const term::InputEvent& event);
  void DispatchKey(const term::KeyEvent& key);
  void DispatchMouse(const term::MouseEvent& event);
  void DispatchWheel(Form& form, const term::MouseEvent& event);
  void DeliverKeyToControl(Form& form, Control& control, term::KeyEvent key);
};

}  // namespace qx::ui
