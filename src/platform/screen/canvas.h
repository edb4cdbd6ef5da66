#pragma once
// Drawing primitives on a clipped, translated view of a ScreenBuffer. Everything the
// controls draw goes through here, so clipping is done once.
#include <string>
#include <string_view>

#include "platform/lang/utf8.h"
#include "platform/screen/buffer.h"

namespace qx::screen {

// Line drawing characters of code page 437 used by the primitives.
namespace glyph {
constexpr unsigned char kHorizontal = 0xC4, kVertical = 0xB3;
constexpr unsigned char kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr unsigned char kLightShade = 0xB0, kMediumShade = 0xB1, kFullBlock = 0xDB;
constexpr unsigned char kUpArrow = 0x18, kDownArrow = 0x19, kRightArrow = 0x1A, kLeftArrow = 0x1B;
constexpr unsigned char kUpTriangle = 0x1E, kDownTriangle = 0x1F, kRightTriangle = 0x10, kLeftTriangle = 0x11;
constexpr unsigned char kLowerHalf = 0xDC, kUpperHalf = 0xDF;
constexpr unsigned char kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA;
constexpr unsigned char kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB;
constexpr unsigned char kDoubleBottomLeft = 0xC8, kDoubleBottomRight = 0xBC;
constexpr unsigned char kSmallSquare = 0xFE;
}  // namespace glyph

enum class Line { Single, Double };

class CaptionParse;

class Canvas {
 public:
  // Draws into buffer; (0,0) of the canvas is origin on the buffer; nothing outside clip
  // (in buffer coordinates) is touched.
  Canvas(ScreenBuffer& buffer, Point origin, Rect clip);
  explicit Canvas(ScreenBuffer& buffer);

  // A sub-canvas for a child area given in this canvas's coordinates.
  Canvas Sub(Rect area) const;
  Rect Bounds() const;  // the clip in this canvas's coordinates

  void Put(int x, int y, Cell c) {
    const Point p{origin_.x + x, origin_.y + y};
    if (clip_.Contains(p)) buffer_->At(p.x, p.y) = c;
  }
  void Put(int x, int y, unsigned char ch, Attr attr) { Put(x, y, Cell{.ch = ch, .attr = attr}); }
  // The cells of row y from column x on, count of them, as far as the clip shows them:
  // cells[0] is the run's cell number skipped. What draws a run of cells clips it once.
  struct Span {
    Cell* cells = nullptr;
    int skipped = 0;
    int count = 0;
  };
  Span Visible(int x, int y, int count) const;
  // Bytes drawn as they are (every byte is a glyph), or UTF-8 characters; returns the
  // cells written.
  int Text(int x, int y, std::string_view bytes, Attr attr);
  void Fill(Rect r, unsigned char ch, Attr attr);
  // Fills r but for the cells of hole, which what is drawn next covers.
  void FillAround(Rect r, Rect hole, unsigned char ch, Attr attr);
  // A frame on the outer cells of r (nothing when r is narrower or lower than 2).
  void Box(Rect r, Attr attr, Line line = Line::Single);
  // A frame lit from the top left: top and left edges in light, bottom and right in dark
  // (swap them for a pressed look).
  void Bevel(Rect r, Attr light, Attr dark, Line line = Line::Single);
  // Darkens the cells below and to the right of r (two columns, one row), keeping glyphs.
  void Shadow(Rect r);
  // Caption with "&": the access key letter in accessAttr, "&" not shown; "&&" is a
  // literal "&". Returns the cells written.
  int Caption(int x, int y, std::string_view caption, Attr attr, Attr accessAttr);
  // The same for a caption parsed already.
  int Caption(int x, int y, const CaptionParse& caption, Attr attr, Attr accessAttr);

  // How Text reads its bytes: code page 437 (each byte a glyph) or UTF-8 (the text of a
  // UTF-8 help file). Sub-canvases keep it.
  void SetEncoding(lang::Encoding e) { encoding_ = e; }

 private:
  ScreenBuffer* buffer_;
  Point origin_;
  Rect clip_;
  lang::Encoding encoding_ = lang::Encoding::CodePage437;
};

// A caption as it is shown: without the "&" marks, and where its access key stands (-1:
// none). Only the first "&" mark counts, and only before a letter or digit; "&&" is a
// literal "&", as is a lone "&" at the end. Built as the caption grows, each byte read
// once, so that text appended to a caption costs only its own length.
class CaptionParse {
 public:
  // The caption, of which everything before was given to this parse already.
  void Continue(std::string_view caption);
  const std::string& Text() const { return text_; }
  int Access() const { return access_; }

 private:
  std::string text_;
  int access_ = -1;
  std::size_t parsed_ = 0;   // bytes of the caption read for good
  bool lastIsMark_ = false;  // a final "&" is shown as itself until something follows it
};

// What a caption shows (without the "&" marks) and its access key (upper-cased letter,
// or 0 when it has none).
std::string CaptionText(std::string_view caption);
char AccessKey(std::string_view caption);
// Where the access key stands in CaptionText(caption), or -1.
int AccessKeyIndex(std::string_view caption);

}  // namespace qx::screen
