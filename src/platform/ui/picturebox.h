#pragma once
// A picture box keeps its own cell image, written by PrintLine at the print position in
// ForeColor on BackColor; it may hold child controls inside its border. Key and mouse
// events go to its handlers (KeyPress, KeyUp, MouseUp).
#include <vector>

#include "platform/screen/buffer.h"
#include "platform/ui/control.h"

namespace qx::ui {

class PictureBox : public Control {
 public:
  PictureBox(Form& form, const ControlSpec& spec);
  bool Border() const { return border_; }
  bool AutoRedraw() const { return autoRedraw_; }
  // The area inside the border.
  int ClientWidth() const;
  int ClientHeight() const;
  int PrintRow() const { return printRow_; }
  void SetPrintRow(int row) { printRow_ = row; }
  int PrintColumn() const { return printColumn_; }
  void SetPrintColumn(int column) { printColumn_ = column; }
  // Writes text from the print position (the rest of the row stays; nothing scrolls,
  // rows below the box are not kept), then moves to column 0 of the next row.
  void PrintLine(std::string_view text);
  void Cls();  // clears the image to BackColor and the print position to 0,0
  const screen::ScreenBuffer& Image() const { return image_; }

  void SetWidth(int v) override;
  void SetHeight(int v) override;
  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;

 private:
  void FitImage();
  bool border_, autoRedraw_;
  int printRow_ = 0, printColumn_ = 0;
  screen::ScreenBuffer image_;  // ClientWidth x ClientHeight
};

}  // namespace qx::ui
