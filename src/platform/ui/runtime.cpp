// The registry of forms and their lifetimes. A form lives in the registry while loaded;
// an unloaded one moves to a graveyard that is emptied only when no handler runs (at
// the top of the outermost event loop), so nothing a running handler refers to can
// disappear under it.
#include "platform/ui/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/lang/error.h"
#include "platform/lang/text.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime_impl.h"

namespace qx::ui {

namespace {

Runtime* current = nullptr;

// A handler bound to a control the layout lacks would never run: a misspelt name fails
// at registration instead, found as controls are, case ignored.
void CheckBindings(const FormLayout& layout, const FormHandlers& handlers) {
  for (const auto& bound : handlers.controls) {
    const std::string& name = bound.first;
    const auto named = [&name](const ControlLayout& c) { return lang::SameUpperCase(c.name, name); };
    if (std::none_of(layout.controls.begin(), layout.controls.end(), named)) {
      throw std::logic_error(std::string(layout.name) + " has no control " + name +
                             " to bind handlers to");
    }
  }
}

}  // namespace

Runtime::Runtime(term::Display& display, term::InputSource& input)
    : impl_(std::make_unique<Impl>(*this)), display_(&display), input_(&input), previous_(current) {
  current = this;
}

Runtime::~Runtime() {
  current = previous_;
  impl_->zOrder.clear();
  impl_->modal.clear();
  impl_->capture.reset();
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no forms runtime exists");
  return *current;
}

Runtime::Impl::Entry* Runtime::Impl::FindEntry(std::string_view name) {
  for (Entry& e : entries) {
    if (lang::SameUpperCase(e.key, name)) return &e;
  }
  return nullptr;
}

const Runtime::Impl::Entry* Runtime::Impl::FindEntry(std::string_view name) const {
  return const_cast<Impl*>(this)->FindEntry(name);
}

void Runtime::Register(const FormLayout& layout, const FormHandlers& handlers) {
  CheckBindings(layout, handlers);
  if (Impl::Entry* e = impl_->FindEntry(layout.name)) {
    if (e->form) lang::Raise(lang::ErrorCode::IllegalFunctionCall);
    e->layout = &layout;
    e->handlers = &handlers;
    return;
  }
  impl_->entries.push_back({lang::UpperCase(layout.name), &layout, &handlers, nullptr});
}

Form& Runtime::Touch(std::string_view name) {
  Impl::Entry* e = impl_->FindEntry(name);
  if (!e) lang::Raise(lang::ErrorCode::ControlNotFound);
  if (e->form) return *e->form;
  auto form = std::make_shared<Form>(*this, *e->layout, *e->handlers);
  e->form = form;
  form->FireLoad();
  // Should Load have unloaded it, the graveyard keeps it alive for the caller.
  return *form;
}

bool Runtime::IsLoaded(std::string_view name) const {
  const Impl::Entry* e = impl_->FindEntry(name);
  return e && e->form;
}

void Runtime::Unload(std::string_view name) {
  Impl::Entry* e = impl_->FindEntry(name);
  if (e && e->form) Unload(*e->form);
}

void Runtime::Unload(Form& form) {
  if (form.Unloaded() || form.Unloading()) return;
  const std::shared_ptr<Form> keep = form.shared_from_this();
  int cancel = 0;
  form.MarkUnloading(true);
  try {
    form.FireUnload(cancel);
  } catch (...) {
    form.MarkUnloading(false);
    throw;
  }
  form.MarkUnloading(false);
  if (cancel != 0) return;
  Hide(form);
  form.MarkUnloaded();
  for (Impl::Entry& e : impl_->entries) {
    if (e.form == keep) impl_->graveyard.push_back(std::move(e.form));
  }
}

void Runtime::ShowModeless(Form& form) {
  if (form.Unloaded()) return;
  if (form.Visible()) {
    impl_->RaiseToTop(form);
    return;
  }
  const std::shared_ptr<Form> keep = form.shared_from_this();
  form.MarkVisible(true);
  impl_->Stack(form);
  form.LayoutAttached();
  if (!form.ActiveControl() || !form.ActiveControl()->CanFocus()) form.SetActiveControl(form.FirstFocus());
  form.FireResize();
}

void Runtime::ShowModal(Form& form, std::function<bool()> work) {
  // Taken before the form comes up, which makes it the active one.
  Form* before = ActiveForm() == &form ? nullptr : ActiveForm();
  ShowModeless(form);
  impl_->RunModal(form, before, std::move(work));
}

void Runtime::Hide(Form& form) {
  if (!form.Visible()) return;
  form.MarkVisible(false);
  impl_->RemoveFromZOrder(form);
  if (impl_->capture && impl_->capture->form.get() == &form) impl_->DropCapture();
}

void Runtime::SetAppearance(Setting s, int value) {
  switch (s) {
    case Setting::WindowShadows:
    case Setting::ThreeDLook: break;
    case Setting::DesktopPattern:
      if (value < 0 || value > 255) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
      break;
    default:
      CheckedColour(value);
  }
  appearance_.Set(s, value);
  if (s == Setting::DesktopPattern) {
    impl_->snapshot.reset();
    if (value == 0) impl_->snapshot = display_->Snapshot();
  }
}

int Runtime::ScreenWidth() const { return display_->Width(); }
int Runtime::ScreenHeight() const { return display_->Height(); }
std::uint64_t Runtime::ClockMs() const { return input_->NowMs(); }

bool Runtime::InputWaiting() const { return impl_->held || input_->Pending(); }

void Runtime::SetClipboardText(std::string_view text) {
  clipboard_ = text;
  display_->SetClipboard(text, textEncoding_);
}

void Runtime::PrintTarget(PictureBox& box) {
  impl_->printForm = box.Owner().weak_from_this();
  impl_->printBox = &box;
}

void Runtime::PrintLine(std::string_view text) {
  const std::shared_ptr<Form> form = impl_->printForm.lock();
  if (!form || !impl_->printBox) lang::Raise(lang::ErrorCode::IllegalFunctionCall);
  impl_->printBox->PrintLine(text);
}

void Runtime::Redraw() {
  // A frame composed while input waits would be out of date before it was seen: the
  // event loop presents one once that input has been taken.
  if (InputWaiting()) return;
  impl_->PresentFrame();
}

void Runtime::Impl::PresentFrame() {
  Compose();
  rt.display_->Present(frame);
}

void Runtime::AfterPresent(std::function<void()> work) { impl_->afterPresent.push_back(std::move(work)); }

std::optional<term::InputEvent> Runtime::Impl::TakeWaiting() {
  if (!held) return rt.input_->Pending() ? rt.input_->Poll() : std::nullopt;
  std::optional<term::InputEvent> event = std::move(held);
  held.reset();
  return event;
}

bool Runtime::Impl::RunAfterPresent() {
  if (afterPresent.empty()) return false;
  std::vector<std::function<void()>> work;
  work.swap(afterPresent);
  for (const auto& w : work) w();
  return true;
}

Form* Runtime::ActiveForm() const { return impl_->zOrder.empty() ? nullptr : impl_->zOrder.back(); }

Runtime::HandlerScope::HandlerScope(Form& form) : keep_(form.shared_from_this()) {
  ++form.Rt().impl_->handlerDepth;
}

Runtime::HandlerScope::~HandlerScope() { --keep_->Rt().impl_->handlerDepth; }

void Runtime::Impl::RaiseToTop(Form& form) {
  auto at = std::find(zOrder.begin(), zOrder.end(), &form);
  if (at == zOrder.end()) return;
  zOrder.erase(at);
  Stack(form);
}

void Runtime::Impl::Stack(Form& form) {
  auto at = zOrder.end();
  if (!Reachable(form)) at = std::find(zOrder.begin(), zOrder.end(), modal.back().form);
  zOrder.insert(at, &form);
}

void Runtime::Impl::RemoveFromZOrder(Form& form) {
  zOrder.erase(std::remove(zOrder.begin(), zOrder.end(), &form), zOrder.end());
}

void Runtime::Impl::BuryUnloaded() {
  if (handlerDepth == 0) graveyard.clear();
}

bool Runtime::Impl::Reachable(const Form& form) const {
  if (modal.empty()) return true;
  const auto& below = modal.back().below;
  return std::find(below.begin(), below.end(), &form) == below.end();
}

void Runtime::Impl::RunModal(Form& form, Form* before, std::function<bool()> work) {
  const std::shared_ptr<Form> keep = form.shared_from_this();
  // The form that had the focus before gets it back however the loop ends.
  struct Restore {
    Impl& impl;
    std::weak_ptr<Form> form;
    ~Restore() {
      impl.modal.pop_back();
      impl.DropCapture();
      const std::shared_ptr<Form> f = form.lock();
      if (!f || f->Unloaded() || !f->Visible()) return;
      impl.RaiseToTop(*f);
    }
  } restore{*this, before ? before->weak_from_this() : std::weak_ptr<Form>()};
  std::vector<const Form*> below;
  for (const Form* f : zOrder) {
    if (f != &form) below.push_back(f);
  }
  modal.push_back({&form, std::move(below)});
  DropCapture();
  while (form.Visible() && !form.Unloaded()) {
    BuryUnloaded();
    // Input already waiting is taken before a frame is composed, so that a burst of keys
    // costs one frame, not one per key; the events and the handlers they reach are the
    // same. Before waiting, and before each slice of work, the frame is brought up to date.
    std::optional<term::InputEvent> event = TakeWaiting();
    if (!event) {
      PresentFrame();
      // The work that waited for this frame may change the model: look again.
      if (RunAfterPresent()) continue;
      if (!work) {
        event = rt.input_->Next();
      } else if (!(event = rt.input_->Poll())) {
        if (!work()) work = nullptr;
        continue;
      }
    }
    if (!afterPresent.empty()) {
      // Input came first: the work is done before it, and it waits its turn.
      held = std::move(event);
      RunAfterPresent();
      continue;
    }
    Dispatch(*event);
  }
}

}  // namespace qx::ui
