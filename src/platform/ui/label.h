#pragma once
// Static text: aligned left, right or centred, optional single-line border; a caption
// wider than the label breaks into lines over its height.
#include <string_view>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/text_wrap.h"

namespace qx::ui {

// The rows a borderless label width cells wide needs to show all of caption, in text of
// that encoding.
int CaptionRows(std::string_view caption, int width, lang::Encoding encoding);

class Label : public Control {
 public:
  Label(Form& form, const ControlLayout& layout);
  std::string Caption() const override { return caption_; }
  void SetCaption(std::string caption) override;
  // The caption with text added at its end, at the cost of that text alone.
  void AppendToCaption(std::string_view text);
  Alignment Align() const { return alignment_; }
  bool Border() const { return border_; }
  bool CanFocus() const override { return false; }
  // Moves the focus to the tab stop after the label.
  void OnAccessKey() override;
  void Draw(screen::Canvas& canvas) override;
  // On the first character shown: a control that stands for a label (a readout) puts the
  // cursor there.
  screen::Point CursorPosition() const override;

 private:
  // What the label shows and where, in local cells.
  struct Arrangement {
    screen::Rect inside;
    std::string_view text;
    int access = -1;
    std::vector<LineSpan> lines;
  };
  Arrangement Arrange() const;
  int RowStart(const Arrangement& a, const LineSpan& line) const;

  std::string caption_;
  screen::CaptionParse shown_;
  Alignment alignment_;
  bool border_;
};

}  // namespace qx::ui
