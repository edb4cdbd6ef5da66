#include "platform/ui/label.h"

#include "platform/ui/form.h"
#include "platform/ui/text_wrap.h"

namespace qx::ui {

int CaptionRows(std::string_view caption, int width) {
  return static_cast<int>(WrapText(screen::CaptionText(caption), width).size());
}

Label::Label(Form& form, const ControlLayout& layout)
    : Control(form, layout), caption_(layout.caption), alignment_(layout.alignment), border_(layout.border) {}

void Label::SetCaption(std::string caption) { caption_ = std::move(caption); }

void Label::OnAccessKey() {
  if (Control* next = Owner().TabStopAfter(*this)) next->SetFocus();
}

void Label::Draw(screen::Canvas& canvas) {
  const screen::Attr attr = NormalAttr();
  canvas.Fill({0, 0, Width(), Height()}, ' ', attr);
  screen::Rect inside{0, 0, Width(), Height()};
  if (border_) {
    canvas.Box(inside, attr);
    inside = {1, 1, Width() - 2, Height() - 2};
  }
  if (inside.Empty()) return;
  screen::Canvas area = canvas.Sub(inside);

  std::string text = screen::CaptionText(caption_);
  int access = EffectivelyEnabled() ? screen::AccessKeyIndex(caption_) : -1;
  // A right-aligned row keeps the end of a text too long for it in view, as a readout
  // shows the digits being typed.
  if (alignment_ == Alignment::Right && inside.height == 1 &&
      static_cast<int>(text.size()) > inside.width) {
    const int cut = static_cast<int>(text.size()) - inside.width;
    text.erase(0, static_cast<std::size_t>(cut));
    access -= cut;
  }
  const screen::Attr accessAttr = screen::MakeAttr(AppearanceValue(Setting::AccessKeyColor), BackColor());
  const std::vector<LineSpan> lines = WrapText(text, inside.width);
  for (int row = 0; row < inside.height && row < static_cast<int>(lines.size()); ++row) {
    const LineSpan& line = lines[row];
    const int length = static_cast<int>(line.length);
    int x = 0;
    if (alignment_ == Alignment::Right) x = inside.width - length;
    if (alignment_ == Alignment::Center) x = (inside.width - length) / 2;
    area.Text(x, row, std::string_view(text).substr(line.start, line.length), attr);
    const int at = access - static_cast<int>(line.start);
    if (at >= 0 && at < length) area.Put(x + at, row, static_cast<unsigned char>(text[access]), accessAttr);
  }
}

}  // namespace qx::ui
