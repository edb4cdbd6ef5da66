#include "platform/ui/label.h"

#include "platform/ui/form.h"
#include "platform/ui/text_wrap.h"

namespace qx::ui {

int CaptionRows(std::string_view caption, int width) {
  return static_cast<int>(WrapText(screen::CaptionText(caption), width).size());
}

Label::Label(Form& form, const ControlLayout& layout)
    : Control(form, layout), caption_(layout.caption), alignment_(layout.alignment), border_(layout.border) {
  shown_.Continue(caption_);
}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  shown_ = {};
  shown_.Continue(caption_);
}

void Label::AppendToCaption(std::string_view text) {
  caption_ += text;
  shown_.Continue(caption_);
}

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

  std::string_view text = shown_.Text();
  int access = EffectivelyEnabled() ? shown_.Access() : -1;
  // A right-aligned row keeps the end of a text too long for it in view, as a readout
  // shows the digits being typed; what is cut off costs nothing.
  if (alignment_ == Alignment::Right && inside.height == 1 &&
      static_cast<int>(text.size()) > inside.width) {
    const int cut = static_cast<int>(text.size()) - inside.width;
    text.remove_prefix(static_cast<std::size_t>(cut));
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
    area.Text(x, row, text.substr(line.start, line.length), attr);
    const int at = access - static_cast<int>(line.start);
    if (at >= 0 && at < length) area.Put(x + at, row, static_cast<unsigned char>(text[access]), accessAttr);
  }
}

}  // namespace qx::ui
