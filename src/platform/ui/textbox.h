#pragma once
// Editable text with a caret and a selection; multi-line with both scroll bars where the
// layout says so. Lines inside Text are separated by CR LF.
#include "platform/ui/control.h"

namespace qx::ui {

class TextBox : public Control {
 public:
  TextBox(Form& form, const ControlSpec& spec);
  std::string Text() const override { return text_; }
  void SetText(std::string text) override;
  // Selection in bytes of Text, from 0; InvalidPropertyValue when out of range.
  int SelectionStart() const { return selStart_; }
  void SetSelectionStart(int v);
  int SelectionLength() const { return selLength_; }
  void SetSelectionLength(int v);
  std::string SelectedText() const;
  bool MultiLine() const { return multiLine_; }

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;

 private:
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
  bool multiLine_, scrollBars_, border_;
  int caret_ = 0;    // byte offset of the caret; the selection runs from anchor to caret
  int anchor_ = 0;
  int topLine_ = 0, leftColumn_ = 0;
};

}  // namespace qx::ui
