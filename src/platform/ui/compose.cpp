// One frame from the model: the desktop, then the visible forms bottom to top (message
// boxes are forms too, and always the topmost while they are up).
#include <algorithm>

#include "platform/ui/runtime_impl.h"

namespace qx::ui {

void Runtime::Impl::Compose() {
  const int width = rt.display_->Width(), height = rt.display_->Height();
  if (frame.Width() != width || frame.Height() != height) frame.Resize(width, height);
  DrawDesktop();
  const Form* active = rt.ActiveForm();
  for (Form* form : zOrder) form->Draw(frame, form == active);
  frame.SetCursor(CursorPosition());
}

screen::Point Runtime::Impl::CursorPosition() const {
  const Form* form = rt.ActiveForm();
  if (!form) return {0, 0};
  screen::Point p{form->ClientRect().x, form->ClientRect().y};
  if (const Control* c = form->ActiveControl(); c && c->Shown()) p = c->CursorPosition();
  return {std::clamp(p.x, 0, std::max(0, frame.Width() - 1)), std::clamp(p.y, 0, std::max(0, frame.Height() - 1))};
}

void Runtime::Impl::DrawDesktop() {
  const int pattern = rt.GetAppearance(Setting::DesktopPattern);
  const screen::Attr attr = screen::MakeAttr(rt.GetAppearance(Setting::DesktopForeColor),
                                             rt.GetAppearance(Setting::DesktopBackColor));
  if (pattern != 0) {
    // A form covers its bounds: the desktop is drawn around the largest.
    screen::Rect covered;
    for (const Form* form : zOrder) {
      const screen::Rect r = form->Bounds().Intersect({0, 0, frame.Width(), frame.Height()});
      if (r.width * r.height > covered.width * covered.height) covered = r;
    }
    screen::Canvas(frame).FillAround({0, 0, frame.Width(), frame.Height()}, covered,
                                     static_cast<unsigned char>(pattern), attr);
    return;
  }
  // The caller's screen where it is known, blanks beyond it.
  const int w = snapshot ? std::min(frame.Width(), snapshot->Width()) : 0;
  const int h = snapshot ? std::min(frame.Height(), snapshot->Height()) : 0;
  for (int y = 0; y < h && w > 0; ++y) std::copy_n(&snapshot->At(0, y), w, &frame.At(0, y));
  screen::Canvas(frame).FillAround({0, 0, frame.Width(), frame.Height()}, {0, 0, w, h}, ' ', attr);
}

}  // namespace qx::ui
