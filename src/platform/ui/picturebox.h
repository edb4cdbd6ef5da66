#pragma once
// A picture box keeps its own cell image, written by PrintLine at the print position in
// ForeColor; the image is shown on the box's current BackColor, except where it was
// printed while FontTransparent was off: there the BackColor of that moment stays. It
// may hold child
// controls inside its border. Keys reach its handlers (KeyPress, KeyUp) through the
// runtime's dispatch; a mouse release inside it fires MouseUp.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen/buffer.h"
#include "platform/ui/control.h"

namespace qx::ui {

class PictureBox : public Control {
 public:
  PictureBox(Form& form, const ControlLayout& layout);
  bool Border() const { return border_; }
  bool AutoRedraw() const { return autoRedraw_; }
  // The area inside the border (never negative).
  int ClientWidth() const;
  int ClientHeight() const;
  int PrintRow() const { return printRow_; }
  void SetPrintRow(int row) { printRow_ = row; }
  int PrintColumn() const { return printColumn_; }
  void SetPrintColumn(int column) { printColumn_ = column; }
  // On (the default): what PrintLine writes shows the box's background, whatever it
  // becomes; off: it keeps the BackColor it was printed on.
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool on) { fontTransparent_ = on; }
  // Whether PrintLine underlines what it writes.
  bool FontUnderline() const { return fontUnderline_; }
  void SetFontUnderline(bool on) { fontUnderline_ = on; }
  // Writes text from the print position (the rest of the row stays, what passes the
  // right edge is dropped; nothing scrolls, rows below the box are not kept), then moves
  // to column 0 of the next row.
  void PrintLine(std::string_view text);
  void Cls();  // clears the image and puts the print position at 0,0
  // ClientWidth x ClientHeight cells; a cell's fore colour is the one it was printed in,
  // its back colour its own only where it was printed opaque.
  const screen::ScreenBuffer& Image() const;
  // Where the cursor rests while the box has the focus: a cell inside it (0,0 until
  // set), or where another control of the same form would put it (a box that only
  // takes the keys for a window lets the cursor show the window's display).
  void SetCursor(screen::Point inside);
  void SetCursorOn(const Control& stand);
  screen::Point CursorPosition() const override;

  void Draw(screen::Canvas& canvas) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;

 private:
  screen::Cell Blank() const;
  // Puts the current BackColor under the cells that take it.
  void FollowBackColor();
  // The image follows the box's size however it was changed (Move, Width, Height),
  // keeping what was printed where it still fits.
  void FitImage() const;

  bool border_, autoRedraw_;
  bool fontTransparent_ = true;
  int printRow_ = 0, printColumn_ = 0;
  bool fontUnderline_ = false;
  screen::Point cursor_;
  const Control* cursorOn_ = nullptr;
  mutable screen::ScreenBuffer image_;
  // Per cell of the image, row by row: whether it keeps its own background.
  mutable std::vector<std::uint8_t> opaque_;
  // The background under the image's other cells. Drawing on another BackColor puts that
  // one under them first, so that an image shown again as it was is copied as it is.
  int imageBack_;
};

}  // namespace qx::ui
