#pragma once
// Editable text with a caret and a selection; multi-line with both scroll bars where the
// layout says so. Lines inside Text are separated by CR LF. In UTF-8 text (a UTF-8 help
// file's) the caret moves by characters, a combining mark with its base, and the view
// counts columns: a wide character takes two.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace qx::ui {

class TextBox : public Control {
 public:
  TextBox(Form& form, const ControlLayout& layout);
  std::string Text() const override { return text_; }
  // Replaces the text; the caret goes to its start, nothing selected.
  void SetText(std::string text) override;
  // Selection in bytes of Text, from 0; InvalidPropertyValue when out of range. Setting
  // the start empties the selection; setting the length selects from the start on.
  int SelectionStart() const;
  void SetSelectionStart(int v);
  int SelectionLength() const;
  void SetSelectionLength(int v);
  std::string SelectedText() const;
  // Replaces the selection, as typing does.
  void SetSelectedText(std::string_view text);
  bool MultiLine() const { return multiLine_; }

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;
  bool TakesWheel() const override { return true; }
  void CancelMouse() override { drag_ = DragMode::None; }
  // On the caret.
  screen::Point CursorPosition() const override;

 private:
  enum class DragMode { None, Text, VBar, HBar };
  // Where the text and the two scroll bars lie inside the control.
  struct View {
    screen::Rect text;
    bool bars;
    screen::Point vbarAt, hbarAt;
  };
  View Layout() const;

  // Lines: where each starts in text_, and how long each is without its break.
  void Reindex();
  int LineCount() const { return static_cast<int>(lineStarts_.size()); }
  int LineOf(int pos) const;
  int LineLength(int line) const;
  std::string_view LineText(int line) const;
  // Columns of a line as shown, and the column where pos stands in its line (from 0).
  int LineColumns(int line) const;
  int ColumnOf(int pos) const;
  // The position of the character standing in column of line (its first column when it
  // is wide); the line's end beyond it.
  int PosAt(int line, int column) const;
  // One character back or on; a line break counts as one character.
  int Before(int pos) const;
  int After(int pos) const;
  bool Utf8() const;
  bool InsideCharacter(int pos) const;
  // A character that takes no column (a combining mark) starts at pos.
  bool ZeroWidthAt(int pos) const;
  void DrawUtf8Row(screen::Canvas& area, int row, int line, int left, screen::Attr normal,
                   screen::Attr selection) const;

  int SelStart() const;
  int SelEnd() const;
  void Replace(int from, int to, std::string_view with);
  void MoveCaret(int pos, bool extend, bool keepGoal = false);
  bool MoveKey(const term::KeyEvent& key);
  bool EditKey(const term::KeyEvent& key);
  int MaxTopLine() const;
  int MaxLeftColumn() const;
  void ScrollTo(int topLine, int leftColumn);
  // The position in view, kept within range however the size or the text has changed
  // since it was set.
  int TopLine() const { return std::clamp(topLine_, 0, MaxTopLine()); }
  int LeftColumn() const { return std::clamp(leftColumn_, 0, MaxLeftColumn()); }
  void ShowCaret();
  void BarPress(const View& view, bool vertical, int cell);

  std::string text_;
  bool multiLine_, scrollBars_, border_;
  std::vector<int> lineStarts_;
  int longestLine_ = 0;
  int caret_ = 0;  // byte offset of the caret; the selection runs from anchor to caret
  int anchor_ = 0;
  int goalColumn_ = 0;  // column that Up, Down, PgUp and PgDn try to keep
  int topLine_ = 0, leftColumn_ = 0;
  DragMode drag_ = DragMode::None;
};

}  // namespace qx::ui
