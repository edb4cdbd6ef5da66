// A form draws itself bottom up: shadow, client area, frame, title and bottom caption, then
// its controls in creation order (later ones on top), each picture box followed by its
// children inside it, and last the scroll bars attached to the frame.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/ui/form.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/scrollbar.h"

namespace qx::ui {

void Form::Draw(screen::ScreenBuffer& frame, bool focusedForm) {
  using screen::MakeAttr;
  screen::Canvas screen(frame);
  screen.SetEncoding(runtime_->TextEncoding());
  if (runtime_->GetAppearance(Setting::WindowShadows) != 0) screen.Shadow(Bounds());
  screen.FillAround(Bounds(), CoveredByPicture(), ' ', MakeAttr(foreColor_, backColor_));
  const screen::Attr border = MakeAttr(runtime_->GetAppearance(Setting::BorderForeColor),
                                       runtime_->GetAppearance(Setting::BorderBackColor));
  screen.Box(Bounds(), border);
  DrawTitle(screen, focusedForm);
  DrawBottomCaption(screen);

  screen::Canvas client = screen.Sub(ClientRect());
  for (const auto& c : controls_) {
    if (!c->Container() && c->Visible() && !c->OnFrame()) DrawControl(client, *c);
  }
  // Attached bars have client coordinates but lie on the frame.
  screen::Canvas onFrame(frame, {left_ + 1, top_ + 1}, Bounds());
  onFrame.SetEncoding(runtime_->TextEncoding());
  for (ScrollBar* bar : frameBars_) {
    if (!bar->Visible()) continue;
    screen::Canvas area = onFrame.Sub({bar->Left(), bar->Top(), bar->Width(), bar->Height()});
    bar->Draw(area);
  }
}

screen::Rect Form::CoveredByPicture() const {
  // A picture box draws every cell it shows, frame and image.
  screen::Rect covered;
  for (const auto& c : controls_) {
    if (c->Kind() != ControlKind::PictureBox || c->Container() || !c->Visible() || c->OnFrame()) continue;
    const screen::Rect shown = c->VisibleRect();
    if (shown.width * shown.height > covered.width * covered.height) covered = shown;
  }
  return covered;
}

void Form::DrawTitle(screen::Canvas& screen, bool focusedForm) const {
  using screen::MakeAttr;
  const screen::Attr border = MakeAttr(runtime_->GetAppearance(Setting::BorderForeColor),
                                       runtime_->GetAppearance(Setting::BorderBackColor));
  const bool box = controlBox_ && width_ >= kControlBoxMinWidth;
  if (box) {
    screen.Put(left_ + 1, top_, '[', border);
    screen.Put(left_ + 2, top_, screen::glyph::kSmallSquare, border);
    screen.Put(left_ + 3, top_, ']', border);
  }
  // Centred over the whole width, kept clear of the corners and of the control box on
  // both sides so that the centre does not shift.
  const int room = width_ - 4 - (box ? 8 : 0);
  if (caption_.empty() || room <= 0) return;
  // Columns, not bytes, in UTF-8 text (a topic's name in the title).
  const bool utf8 = runtime_->TextEncoding() == lang::Encoding::Utf8;
  const int columns = utf8 ? lang::utf8::Columns(caption_) : static_cast<int>(caption_.size());
  const int shownColumns = std::min(room, columns);
  const std::string slice = utf8 ? lang::utf8::ColumnSlice(caption_, 1, shownColumns) : std::string();
  const std::string_view shown = utf8 ? std::string_view(slice)
                                      : std::string_view(caption_).substr(0, static_cast<size_t>(room));
  const int x = left_ + (width_ - shownColumns - 2) / 2;
  const screen::Attr attr =
      focusedForm ? MakeAttr(runtime_->GetAppearance(Setting::ActiveTitleForeColor),
                             runtime_->GetAppearance(Setting::ActiveTitleBackColor))
                  : border;
  // A blank on either side of the caption.
  screen.Put(x, top_, ' ', attr);
  screen.Text(x + 1, top_, shown, attr);
  screen.Put(x + 1 + shownColumns, top_, ' ', attr);
}

void Form::DrawBottomCaption(screen::Canvas& screen) const {
  // Right-aligned, one frame cell before the corner; cut to the frame between the corners.
  const int room = width_ - 3;
  if (bottomCaption_.empty() || room <= 0) return;
  const std::string_view shown = std::string_view(bottomCaption_).substr(0, static_cast<std::size_t>(room));
  const screen::Attr border = screen::MakeAttr(runtime_->GetAppearance(Setting::BorderForeColor),
                                               runtime_->GetAppearance(Setting::BorderBackColor));
  screen.Text(left_ + width_ - 2 - static_cast<int>(shown.size()), top_ + height_ - 1, shown, border);
}

void Form::DrawControl(screen::Canvas& client, Control& c) const {
  screen::Canvas area = client.Sub({c.Left(), c.Top(), c.Width(), c.Height()});
  c.Draw(area);
  if (c.Kind() != ControlKind::PictureBox) return;
  auto* box = static_cast<PictureBox*>(&c);
  const int inset = box->Border() ? 1 : 0;
  screen::Canvas inside = area.Sub({inset, inset, box->ClientWidth(), box->ClientHeight()});
  for (const auto& child : controls_) {
    if (child->Container() == box && child->Visible()) DrawControl(inside, *child);
  }
}

}  // namespace qx::ui
