/*
 * Shows a caption wrapped to the label's width, with its access key in a colour of its own. The
 * raw caption is kept beside shown_, which supplies the text to display and the place of the
 * access key. Arrange turns these into rows, and both Draw and CursorPosition start from it, so
 * the cursor matches the first row drawn.
 */
#include "platform/ui/label.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/runtime.h"

namespace qx::ui {

namespace {

// Where the end of UTF-8 text that fits in width columns starts: read backwards, so that
// the cost is that of what is shown.
std::size_t TailThatFits(std::string_view text, int width) {
  std::size_t from = text.size();
  int columns = 0;
  while (from > 0) {
    std::size_t lead = from - 1;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
    std::size_t next = lead;
    const int w = lang::utf8::Width(lang::utf8::Next(text, next));
    // A wide character that would only half fit is left out whole. For "abc" and width 2 the loop
    // takes c and b, stops at a and returns 1; text that fits entirely gives 0.
    if (columns + w > width) break;
    columns += w;
    from = lead;
  }
  return from;
}

}  // namespace

int CaptionRows(std::string_view caption, int width, lang::Encoding encoding) {
  // width is the room inside a border: Arrange wraps a bordered label at Width() - 2.
  return static_cast<int>(WrapText(screen::CaptionText(caption), width, encoding).size());
}

Label::Label(Form& form, const ControlLayout& layout)
    : Control(form, layout), caption_(layout.caption), alignment_(layout.alignment), border_(layout.border) {
  shown_.Continue(caption_);
}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  // Cleared first, so that nothing of the old caption carries over into the new one.
  shown_ = {};
  shown_.Continue(caption_);
}

void Label::AppendToCaption(std::string_view text) {
  caption_ += text;
  shown_.Continue(caption_);
}

void Label::OnAccessKey() {
  // A label passes its access key on to the next tab stop. Without any stop the focus stays where
  // it is.
  if (Control* next = Owner().TabStopAfter(*this)) next->SetFocus();
}

Label::Arrangement Label::Arrange() const {
  Arrangement a;
  a.inside = border_ ? screen::Rect{1, 1, Width() - 2, Height() - 2} : screen::Rect{0, 0, Width(), Height()};
  // A bordered label two cells wide or high has no inside and returns without lines.
  if (a.inside.Empty()) return a;
  a.text = shown_.Text();
  a.access = EffectivelyEnabled() ? shown_.Access() : -1;
  const lang::Encoding encoding = Owner().Rt().TextEncoding();
  // A right-aligned row keeps the end of a text too long for it in view, as a readout
  // shows the digits being typed; what is cut off costs nothing.
  if (alignment_ == Alignment::Right && a.inside.height == 1 &&
      static_cast<int>(a.text.size()) > a.inside.width) {
    const int cut = encoding == lang::Encoding::Utf8 ? static_cast<int>(TailThatFits(a.text, a.inside.width))
                                                     : static_cast<int>(a.text.size()) - a.inside.width;
    a.text.remove_prefix(static_cast<std::size_t>(cut));
    // The access position moves with the cut: "1234567" in 5 columns loses 2 bytes, so position 0
    // becomes -2 and Draw marks nothing.
    a.access -= cut;
  }
  a.lines = WrapText(a.text, a.inside.width, encoding);
  return a;
}

int Label::RowStart(const Arrangement& a, const LineSpan& line) const {
  const int length = line.columns;
  if (alignment_ == Alignment::Right) return a.inside.width - length;
  // Five columns in a width of 10 start at 2 when centred and at 5 when right-aligned.
  if (alignment_ == Alignment::Center) return (a.inside.width - length) / 2;
  return 0;
}

void Label::Draw(screen::Canvas& canvas) {
  const screen::Attr attr = NormalAttr();
  canvas.Fill({0, 0, Width(), Height()}, ' ', attr);
  if (border_) canvas.Box({0, 0, Width(), Height()}, attr);
  const Arrangement a = Arrange();
  if (a.inside.Empty()) return;
  screen::Canvas area = canvas.Sub(a.inside);
  const screen::Attr accessAttr = screen::MakeAttr(AppearanceValue(Setting::AccessKeyColor), BackColor());
  for (int row = 0; row < a.inside.height && row < static_cast<int>(a.lines.size()); ++row) {
    const LineSpan& line = a.lines[static_cast<std::size_t>(row)];
    const int length = static_cast<int>(line.length);
    const int x = RowStart(a, line);
    const std::string_view text = a.text.substr(line.start, line.length);
    area.Text(x, row, text, attr);
    const int at = a.access - static_cast<int>(line.start);
    if (at >= 0 && at < length) {
      // The access position counts bytes but the canvas counts columns: after one two-byte letter
      // of width 1, offset 2 is column 1.
      const int column = Owner().Rt().TextEncoding() == lang::Encoding::Utf8
                             ? lang::utf8::Columns(text.substr(0, static_cast<std::size_t>(at)))
                             : at;
      area.Put(x + column, row, static_cast<unsigned char>(a.text[static_cast<std::size_t>(a.access)]), accessAttr);
    }
  }
}

screen::Point Label::CursorPosition() const {
  const screen::Rect r = ScreenRect();
  const Arrangement a = Arrange();
  const int x = a.lines.empty() ? 0 : RowStart(a, a.lines.front());
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires, when the
  // inside is empty.
  return {r.x + a.inside.x + std::clamp(x, 0, std::max(0, a.inside.width - 1)), r.y + a.inside.y};
}

}  // namespace qx::ui
