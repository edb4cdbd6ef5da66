#pragma once
// A picture box keeps its own cell image, written by PrintLine at the print position in
// ForeColor; the image is shown on the box's current BackColor. It may hold child
// controls inside its border. Keys reach its handlers (KeyPress, KeyUp) through the
// runtime's dispatch; a mouse release inside it fires MouseUp.
#include <string_view>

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
  // Writes text from the print position (the rest of the row stays, what passes the
  // right edge is dropped; nothing scrolls, rows below the box are not kept), then moves
  // to column 0 of the next row.
  void PrintLine(std::string_view text);
  void Cls();  // clears the image and puts the print position at 0,0
  // ClientWidth x ClientHeight cells; a cell's fore colour is the one it was printed in.
  const screen::ScreenBuffer& Image() const;

  void Draw(screen::Canvas& canvas) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;

 private:
  screen::Cell Blank() const;
  // The image follows the box's size however it was changed (Move, Width, Height),
  // keeping what was printed where it still fits.
  void FitImage() const;

  bool border_, autoRedraw_;
  int printRow_ = 0, printColumn_ = 0;
  mutable screen::ScreenBuffer image_;
};

}  // namespace qx::ui
