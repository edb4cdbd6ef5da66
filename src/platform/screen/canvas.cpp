/*
 * Draws text, fills, frames, shadows and captions into a ScreenBuffer, in coordinates counted from
 * the canvas's origin. The clip is kept in buffer coordinates and cut to the buffer's size at
 * construction, so the buffer must outlive the canvas and not shrink under it. Text in code page
 * bytes and Shadow reach the cells through Visible, Fill clips its own rectangle, and frames are
 * put together from Fill and Put. CaptionParse separates a caption's "&" marks from its text for
 * the caption functions.
 */
#include "platform/screen/canvas.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "platform/screen/utf8_cells.h"

namespace qx::screen {

namespace {

// A whole caption at once.
CaptionParse Parse(std::string_view caption) {
  CaptionParse p;
  p.Continue(caption);
  return p;
}

}  // namespace

Canvas::Canvas(ScreenBuffer& buffer, Point origin, Rect clip)
    : buffer_(&buffer), origin_(origin), clip_(clip.Intersect({0, 0, buffer.Width(), buffer.Height()})) {}

Canvas::Canvas(ScreenBuffer& buffer) : Canvas(buffer, {0, 0}, {0, 0, buffer.Width(), buffer.Height()}) {}

// area is relative to this canvas. The clip can only get smaller, so a sub-canvas never draws
// outside its parent, even when its origin lies outside the clip.
Canvas Canvas::Sub(Rect area) const {
  const Rect onBuffer{origin_.x + area.x, origin_.y + area.y, area.width, area.height};
  Canvas sub(*buffer_, {onBuffer.x, onBuffer.y}, clip_.Intersect(onBuffer));
  // The constructor does not take the encoding, so it is handed on here.
  sub.encoding_ = encoding_;
  return sub;
}

// The clip in the canvas's own coordinates: origin (5, 2) and a clip starting at (8, 2) give
// bounds starting at (3, 0).
Rect Canvas::Bounds() const {
  return {clip_.x - origin_.x, clip_.y - origin_.y, clip_.width, clip_.height};
}

Canvas::Span Canvas::Visible(int x, int y, int count) const {
  // Wide, so that no run given in far off coordinates wraps around into view.
  const long long row = static_cast<long long>(origin_.y) + y;
  const long long start = static_cast<long long>(origin_.x) + x;
  const long long from = std::max<long long>(start, clip_.x);
  // With origin and clip at 0 and a clip width of 80, a run of 10 from x -3 has from 0 and to 7: 3
  // skipped and 7 visible.
  const long long to = std::min(start + std::max(count, 0), static_cast<long long>(clip_.x) + clip_.width);
  // Must come before At, which does not check its coordinates.
  if (row < clip_.y || row >= static_cast<long long>(clip_.y) + clip_.height || to <= from) return {};
  return {&buffer_->At(static_cast<int>(from), static_cast<int>(row)), static_cast<int>(from - start),
          static_cast<int>(to - from)};
}

int Canvas::Text(int x, int y, std::string_view bytes, Attr attr) {
  if (encoding_ == lang::Encoding::Utf8) {
    const Cell blank{.ch = ' ', .attr = attr};
    const std::vector<Cell> cells = Utf8Cells(bytes, blank);
    const Rect b = Bounds();
    // PlaceCells works in columns counted from the left edge of the clip; adding b.x turns them
    // back into canvas coordinates for Put.
    PlaceCells(cells, x - b.x, b.width, blank, [&](int at, const Cell& c) { Put(at + b.x, y, c); });
    return static_cast<int>(cells.size());
  }
  const Span shown = Visible(x, y, static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX)));
  for (int i = 0; i < shown.count; ++i) {
    shown.cells[i] = {.ch = static_cast<unsigned char>(bytes[static_cast<size_t>(shown.skipped + i)]), .attr = attr};
  }
  // The full length, however much was clipped, as the UTF-8 branch returns all its cells.
  return static_cast<int>(bytes.size());
}

void Canvas::Fill(Rect r, unsigned char ch, Attr attr) {
  // Clipped once, then row by row on the buffer.
  const Rect visible = Rect{r.x + origin_.x, r.y + origin_.y, r.width, r.height}.Intersect(clip_);
  if (visible.Empty()) return;
  const Cell cell{.ch = ch, .attr = attr};
  Cell* const first = &buffer_->At(visible.x, visible.y);
  const auto width = static_cast<size_t>(visible.width);
  // The first row serves as the pattern, and each further row is one block copy of it.
  FillCells(first, width, cell);
  for (int y = visible.y + 1; y < visible.y + visible.height; ++y) {
    std::memcpy(&buffer_->At(visible.x, y), first, width * sizeof(Cell));
  }
}

void Canvas::FillAround(Rect r, Rect hole, unsigned char ch, Attr attr) {
  const Rect h = hole.Intersect(r);
  if (h.Empty()) return Fill(r, ch, attr);
  const int right = r.x + r.width, bottom = r.y + r.height;
  // The top and bottom strips take the full width and the side strips only the hole's height, so
  // no cell is filled twice. For r {0, 0, 10, 5} and hole {2, 1, 4, 2} they are {0, 0, 10, 1}, {0,
  // 3, 10, 2}, {0, 1, 2, 2} and {6, 1, 4, 2}. Strips without area are dropped by Fill.
  Fill({r.x, r.y, r.width, h.y - r.y}, ch, attr);
  Fill({r.x, h.y + h.height, r.width, bottom - (h.y + h.height)}, ch, attr);
  Fill({r.x, h.y, h.x - r.x, h.height}, ch, attr);
  Fill({h.x + h.width, h.y, right - (h.x + h.width), h.height}, ch, attr);
}

void Canvas::Box(Rect r, Attr attr, Line line) { Bevel(r, attr, attr, line); }

void Canvas::Bevel(Rect r, Attr light, Attr dark, Line line) {
  // Smaller than 2 by 2 there is no room for four separate corners.
  if (r.width < 2 || r.height < 2) return;
  const bool dbl = line == Line::Double;
  const unsigned char h = dbl ? glyph::kDoubleHorizontal : glyph::kHorizontal;
  const unsigned char v = dbl ? glyph::kDoubleVertical : glyph::kVertical;
  const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
  Fill({r.x + 1, r.y, r.width - 2, 1}, h, light);
  Fill({r.x + 1, bottom, r.width - 2, 1}, h, dark);
  Fill({r.x, r.y + 1, 1, r.height - 2}, v, light);
  Fill({right, r.y + 1, 1, r.height - 2}, v, dark);
  Put(r.x, r.y, dbl ? glyph::kDoubleTopLeft : glyph::kTopLeft, light);
  Put(right, r.y, dbl ? glyph::kDoubleTopRight : glyph::kTopRight, dark);
  Put(r.x, bottom, dbl ? glyph::kDoubleBottomLeft : glyph::kBottomLeft, light);
  Put(right, bottom, dbl ? glyph::kDoubleBottomRight : glyph::kBottomRight, dark);
}

void Canvas::Shadow(Rect r) {
  // Dark grey on black keeps whatever lies under the shadow readable.
  constexpr Attr kShade = MakeAttr(8, 0);
  auto shade = [&](int x, int y, int count) {
    const Span shown = Visible(x, y, count);
    for (int i = 0; i < shown.count; ++i) shown.cells[i].attr = kShade;
  };
  // The shadow is two columns wide and one row high, set off from the top left. For {5, 3, 10, 4}
  // it covers columns 15 and 16 in rows 4 to 7, then columns 7 to 14 in row 7. A rectangle
  // narrower than 2 gives a negative count, which Visible takes as 0.
  for (int y = r.y + 1; y <= r.y + r.height; ++y) shade(r.x + r.width, y, 2);
  shade(r.x + 2, r.y + r.height, r.width - 2);
}

int Canvas::Caption(int x, int y, std::string_view caption, Attr attr, Attr accessAttr) {
  return Caption(x, y, Parse(caption), attr, accessAttr);
}

int Canvas::Caption(int x, int y, const CaptionParse& p, Attr attr, Attr accessAttr) {
  Text(x, y, p.Text(), attr);
  // Drawn over the text just written, so it has to come second.
  if (p.Access() >= 0) Put(x + p.Access(), y, static_cast<unsigned char>(p.Text()[p.Access()]), accessAttr);
  return static_cast<int>(p.Text().size());
}

// Goes on from parsed_, so caption must be the one given before, possibly with more at its end. A
// final "&" is shown for now but not counted as parsed: "Save &" shows as it is, and when "Save
// &As" follows, the mark is taken off and read again with the "A", giving "Save As" with access
// index 5.
void CaptionParse::Continue(std::string_view caption) {
  if (lastIsMark_) {
    text_.pop_back();
    lastIsMark_ = false;
  }
  while (parsed_ < caption.size()) {
    const char c = caption[parsed_];
    if (c != '&') {
      text_ += c;
      ++parsed_;
      continue;
    }
    if (parsed_ + 1 == caption.size()) {
      text_ += c;
      lastIsMark_ = true;
      return;
    }
    const char next = caption[parsed_ + 1];
    // The first marked letter or digit wins, and "&&" stands for a plain "&". "A&&B &C" becomes
    // "A&B C" with access index 4. In front of other characters the mark is just dropped.
    if (next != '&' && access_ < 0 && std::isalnum(static_cast<unsigned char>(next))) {
      access_ = static_cast<int>(text_.size());
    }
    text_ += next;
    parsed_ += 2;
  }
}

std::string CaptionText(std::string_view caption) { return Parse(caption).Text(); }

char AccessKey(std::string_view caption) {
  const CaptionParse p = Parse(caption);
  if (p.Access() < 0) return 0;
  // The cast is needed because toupper is undefined for negative values, which bytes above 127
  // would be where char is signed.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(p.Text()[p.Access()])));
}

int AccessKeyIndex(std::string_view caption) { return Parse(caption).Access(); }

}  // namespace qx::screen
