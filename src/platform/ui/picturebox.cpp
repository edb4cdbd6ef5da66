/*
 * Holds a grid of character cells that printing fills and drawing copies to the canvas, with one
 * byte beside each cell telling whether it holds on to its own background. The grid is not told of
 * size changes: PrintLine, Cls, Image and Draw each call FitImage first, so that it matches the
 * client area before it is indexed. A changed BackColor is noticed just as late, when Draw
 * recolours the cells that are not opaque. image_ and opaque_ have to change size together, since
 * the same index reaches into both.
 */
#include "platform/ui/picturebox.h"

#include <algorithm>

#include "platform/lang/error.h"
#include "platform/screen/utf8_cells.h"
#include "platform/ui/form.h"
#include "platform/ui/runtime.h"

namespace qx::ui {

namespace {

// Both factors are widened before the multiplication, so the product cannot overflow an int.
// Column 3 of row 2 in a grid 10 wide is 2 * 10 + 3 = 23.
std::size_t CellIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

}  // namespace

PictureBox::PictureBox(Form& form, const ControlLayout& layout)
    : Control(form, layout), border_(layout.border), autoRedraw_(layout.autoRedraw), imageBack_(BackColor()) {
  FitImage();
}

// The border takes a cell on each side: a bordered box 10 wide has 8 inside, and one 1 wide gets 0
// rather than -1.
int PictureBox::ClientWidth() const { return std::max(0, Width() - (border_ ? 2 : 0)); }
int PictureBox::ClientHeight() const { return std::max(0, Height() - (border_ ? 2 : 0)); }

screen::Cell PictureBox::Blank() const {
  return {.ch = ' ', .attr = screen::MakeAttr(ForeColor(), BackColor())};
}

void PictureBox::FitImage() const {
  const int w = ClientWidth(), h = ClientHeight();
  if (image_.Width() == w && image_.Height() == h) return;
  // New cells get imageBack_, not the current BackColor, so they match the kept cells that are not
  // opaque; FollowBackColor then moves them all at once.
  screen::ScreenBuffer fitted(w, h, {.ch = ' ', .attr = screen::MakeAttr(ForeColor(), imageBack_)});
  std::vector<std::uint8_t> opaque(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const int kept = std::min(w, image_.Width());
  // With no column to keep, the loop must not run: a row without cells has no first cell to take
  // the address of.
  for (int y = 0; y < std::min(h, image_.Height()) && kept > 0; ++y) {
    std::copy_n(&image_.At(0, y), kept, &fitted.At(0, y));
    std::copy_n(&opaque_[CellIndex(0, y, image_.Width())], kept, &opaque[CellIndex(0, y, w)]);
  }
  image_ = std::move(fitted);
  opaque_ = std::move(opaque);
}

const screen::ScreenBuffer& PictureBox::Image() const {
  FitImage();
  return image_;
}

void PictureBox::PrintLine(std::string_view text) {
  FitImage();
  // A row outside the image drops the text, yet the print position still moves to the next row.
  if (printRow_ >= 0 && printRow_ < image_.Height()) {
    const screen::Attr attr = screen::MakeAttr(ForeColor(), fontTransparent_ ? imageBack_ : BackColor());
    if (Owner().Rt().TextEncoding() == lang::Encoding::Utf8) {
      const screen::Cell style{.ch = ' ', .attr = attr, .underline = fontUnderline_};
      screen::PlaceCells(screen::Utf8Cells(text, style), printColumn_, image_.Width(), style,
                         [&](int x, const screen::Cell& c) {
                           image_.At(x, printRow_) = c;
                           opaque_[CellIndex(x, printRow_, image_.Width())] = !fontTransparent_;
                         });
      ++printRow_;
      printColumn_ = 0;
      return;
    }
    // first skips the bytes left of the box and last stops at its right edge. Ten bytes printed at
    // column -3 in a box 5 wide give first 3 and last 8, so bytes 3 to 7 land in columns 0 to 4.
    const long long first = std::max(0, -printColumn_);
    const long long last = std::min(static_cast<long long>(text.size()),
                                    static_cast<long long>(image_.Width()) - printColumn_);
    if (first < last) {
      const int from = static_cast<int>(printColumn_ + first);
      screen::Cell* cells = &image_.At(from, printRow_);
      for (long long i = first; i < last; ++i) {
        *cells++ = {.ch = static_cast<unsigned char>(text[i]), .attr = attr, .underline = fontUnderline_};
      }
      std::fill_n(&opaque_[CellIndex(from, printRow_, image_.Width())], last - first, !fontTransparent_);
    }
  }
  ++printRow_;
  printColumn_ = 0;
}

void PictureBox::Cls() {
  FitImage();
  image_.Fill(Blank());
  opaque_.assign(opaque_.size(), false);
  // Blank has just put this same colour under the cells, so FollowBackColor has nothing to do
  // until BackColor changes again.
  imageBack_ = BackColor();
  printRow_ = printColumn_ = 0;
}

void PictureBox::SetCursor(screen::Point inside) {
  cursor_ = inside;
  // CursorPosition asks cursorOn_ first, so a cell set here would have no effect while another
  // control was still named.
  cursorOn_ = nullptr;
}

void PictureBox::SetCursorOn(const Control& stand) {
  // Only a control of the same form lives exactly as long as the box.
  if (&stand.Owner() != &Owner() || &stand == this) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  cursorOn_ = &stand;
}

screen::Point PictureBox::CursorPosition() const {
  if (cursorOn_) return cursorOn_->CursorPosition();
  const screen::Rect r = ScreenRect();
  const int inset = border_ ? 1 : 0;
  // The clamp is made on reading, so a box that shrinks needs no change to cursor_: x 12 in a
  // client width of 8 gives 7. The inner max keeps the upper limit at 0 when there is no room
  // inside.
  return {r.x + inset + std::clamp(cursor_.x, 0, std::max(0, ClientWidth() - 1)),
          r.y + inset + std::clamp(cursor_.y, 0, std::max(0, ClientHeight() - 1))};
}

void PictureBox::FollowBackColor() {
  const int back = BackColor();
  if (back == imageBack_) return;
  imageBack_ = back;
  for (int y = 0; y < image_.Height() && image_.Width() > 0; ++y) {
    screen::Cell* cells = &image_.At(0, y);
    const std::uint8_t* opaque = &opaque_[CellIndex(0, y, image_.Width())];
    for (int x = 0; x < image_.Width(); ++x) {
      // Only the back colour is replaced; the cell keeps the fore colour it was printed in.
      if (!opaque[x]) cells[x].attr = screen::MakeAttr(screen::ForeOf(cells[x].attr), back);
    }
  }
}

void PictureBox::Draw(screen::Canvas& canvas) {
  FitImage();
  FollowBackColor();
  // The frame and the image cover the box, but for a border with no room for its frame.
  if (border_ && (Width() < 2 || Height() < 2)) canvas.Fill({0, 0, Width(), Height()}, ' ', NormalAttr());
  if (border_) canvas.Box({0, 0, Width(), Height()}, NormalAttr());
  const int inset = border_ ? 1 : 0;
  for (int y = 0; y < image_.Height(); ++y) {
    const screen::Canvas::Span shown = canvas.Visible(inset, inset + y, image_.Width());
    if (shown.count > 0) std::copy_n(&image_.At(shown.skipped, y), shown.count, shown.cells);
  }
}

void PictureBox::HandleMouse(const term::MouseEvent& event, screen::Point local) {
  if (event.kind != term::MouseEvent::Kind::Release) return;
  const int inset = border_ ? 1 : 0;
  const screen::Point inside{local.x - inset, local.y - inset};
  // Only a release over the inside reports where it happened: the handlers take X and Y
  // as a place in the box, never a place beyond it.
  if (inside.x < 0 || inside.y < 0 || inside.x >= ClientWidth() || inside.y >= ClientHeight())
    return;
  int button = event.button, shift = event.shift;
  float x = static_cast<float>(inside.x), y = static_cast<float>(inside.y);
  FireMouseUp(button, shift, x, y);
}

}  // namespace qx::ui
