/*
 * Edits, selects, scrolls and draws a text kept as one byte string. Caret and anchor are byte
 * offsets into it; an index of line starts turns them into lines, and measuring from the line's
 * start turns them into columns. A change to the text rebuilds that index before the caret is
 * placed, since the lookups depend on it. Placing the caret also scrolls it into view, whereas
 * wheel and scroll bars move the view alone. Drawing, mouse hits and the cursor position share one
 * layout, so they agree on where the text and bars lie.
 */
#include "platform/ui/textbox.h"

#include <algorithm>

#include "platform/lang/error.h"
#include "platform/lang/utf8.h"
#include "platform/term/typed_char.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/scrollbar.h"

namespace qx::ui {

namespace {

// Two bytes long: the steps of 2 in Reindex, LineLength, Before and After count on it.
constexpr std::string_view kBreak = "\r\n";
constexpr int kWheelLines = 3;

screen::Attr Swapped(screen::Attr a) {
  return screen::MakeAttr(screen::BackOf(a), screen::ForeOf(a));
}

}  // namespace

TextBox::TextBox(Form& form, const ControlLayout& layout)
    : Control(form, layout),
      multiLine_(layout.multiLine),
      scrollBars_(layout.scrollBars && layout.multiLine),
      border_(layout.border) {
  // Even an empty text gets one line here, starting at 0, which LineOf and PosAt need.
  Reindex();
}

// Must run after a change to text_ and before a position is looked up. "ab\r\ncd" gives the starts
// 0 and 4; a lone CR or LF starts no line. A single-line box keeps just the start 0, so a CR LF in
// its text counts as ordinary characters.
void TextBox::Reindex() {
  lineStarts_.assign(1, 0);
  if (multiLine_) {
    for (size_t at = text_.find(kBreak); at != std::string::npos; at = text_.find(kBreak, at + 2)) {
      lineStarts_.push_back(static_cast<int>(at + 2));
    }
  }
  // Measured only once lineStarts_ is complete, because a line's length is found from the start of
  // the next one.
  longestLine_ = 0;
  for (int line = 0; line < LineCount(); ++line)
    longestLine_ = std::max(longestLine_, LineColumns(line));
}

int TextBox::LineOf(int pos) const {
  return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos) -
                          lineStarts_.begin()) -
         1;
}

int TextBox::LineLength(int line) const {
  const int end = line + 1 < LineCount() ? lineStarts_[static_cast<size_t>(line) + 1] - 2
                                         : static_cast<int>(text_.size());
  return end - lineStarts_[static_cast<size_t>(line)];
}

std::string_view TextBox::LineText(int line) const {
  return std::string_view(text_).substr(static_cast<size_t>(lineStarts_[static_cast<size_t>(line)]),
                                        static_cast<size_t>(LineLength(line)));
}

bool TextBox::Utf8() const { return Owner().Rt().TextEncoding() == lang::Encoding::Utf8; }

int TextBox::LineColumns(int line) const {
  return Utf8() ? lang::utf8::Columns(LineText(line)) : LineLength(line);
}

int TextBox::ColumnOf(int pos) const {
  const int start = lineStarts_[static_cast<size_t>(LineOf(pos))];
  if (!Utf8()) return pos - start;
  return lang::utf8::Columns(std::string_view(text_).substr(static_cast<size_t>(start),
                                                            static_cast<size_t>(pos - start)));
}

int TextBox::PosAt(int line, int column) const {
  // Callers pass lines above or below the text, from paging or from a mouse drag, and rely on
  // getting the nearest one.
  line = std::clamp(line, 0, LineCount() - 1);
  const int start = lineStarts_[static_cast<size_t>(line)];
  if (!Utf8()) return start + std::clamp(column, 0, LineLength(line));
  // Columns count from 0 here but from 1 in ByteOfColumn, hence the + 1.
  return start + static_cast<int>(lang::utf8::ByteOfColumn(LineText(line), std::max(0, column) + 1));
}

// In UTF-8 text a character's continuation bytes, and the combining marks after it, are
// passed over with it, so that the caret and the selection never split a character.
bool TextBox::InsideCharacter(int pos) const {
  // A UTF-8 continuation byte has 10 as its top two bits. Offset 0 and the end of the text are
  // never inside a character.
  return pos > 0 && pos < static_cast<int>(text_.size()) && Utf8() &&
         (static_cast<unsigned char>(text_[static_cast<size_t>(pos)]) & 0xC0) == 0x80;
}

bool TextBox::ZeroWidthAt(int pos) const {
  if (pos >= static_cast<int>(text_.size()) || static_cast<unsigned char>(text_[static_cast<size_t>(pos)]) < 0x80)
    return false;
  std::size_t at = static_cast<size_t>(pos);
  return lang::utf8::Width(lang::utf8::Next(text_, at)) == 0;
}

// At a line's start this steps over both bytes of the break to the previous line's end. Otherwise
// it goes back a character at a time until it stands on one that takes a column. For an "e" with a
// two-byte combining mark, 3 goes to 1, the mark, and on to 0. The line's start stops it, even at
// a mark with no base.
int TextBox::Before(int pos) const {
  if (pos <= 0) return 0;
  const int line = LineOf(pos);
  const int start = lineStarts_[static_cast<size_t>(line)];
  if (line > 0 && pos == start) return pos - 2;
  do {
    --pos;
    while (InsideCharacter(pos)) --pos;
  } while (pos > start && Utf8() && ZeroWidthAt(pos));
  return pos;
}

// Mirrors Before: from the "e" at 0 it passes the mark at 1 and stops at 3. At a line's end it
// jumps the break, and at the end of the text it stays.
int TextBox::After(int pos) const {
  if (pos >= static_cast<int>(text_.size())) return static_cast<int>(text_.size());
  const int line = LineOf(pos);
  const int end = lineStarts_[static_cast<size_t>(line)] + LineLength(line);
  if (line + 1 < LineCount() && pos == end) return pos + 2;
  do {
    ++pos;
    while (InsideCharacter(pos)) ++pos;
  } while (pos < end && Utf8() && ZeroWidthAt(pos));
  return pos;
}

int TextBox::SelStart() const { return std::min(caret_, anchor_); }
int TextBox::SelEnd() const { return std::max(caret_, anchor_); }
int TextBox::SelectionStart() const { return SelStart(); }
int TextBox::SelectionLength() const { return SelEnd() - SelStart(); }

std::string TextBox::SelectedText() const {
  return text_.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelectionLength()));
}

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  Reindex();
  // Old offsets could lie past the end of the new text; 0 is valid even when it is empty.
  caret_ = anchor_ = goalColumn_ = 0;
  topLine_ = leftColumn_ = 0;
}

void TextBox::SetSelectionStart(int v) {
  if (v < 0 || v > static_cast<int>(text_.size()))
    lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  MoveCaret(v, false);
}

void TextBox::SetSelectionLength(int v) {
  const int start = SelStart();
  // Comparing with what is left after start avoids the overflow that start + v could cause. In a
  // text of 10 bytes with start 4, up to 6 is accepted.
  if (v < 0 || v > static_cast<int>(text_.size()) - start) {
    lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  }
  // The anchor has to be set first: an extending MoveCaret leaves it alone, and the caret ends up
  // at the selection's far end.
  anchor_ = start;
  MoveCaret(start + v, true);
}

void TextBox::SetSelectedText(std::string_view text) { Replace(SelStart(), SelEnd(), text); }

// Needs 0 <= from <= to <= the text's size. The caret lands behind the inserted text with nothing
// selected: replacing 2..5 with one byte puts it at 3. Reindex comes first because MoveCaret looks
// up lines and columns.
void TextBox::Replace(int from, int to, std::string_view with) {
  text_.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), with);
  Reindex();
  MoveCaret(from + static_cast<int>(with.size()), false);
}

// With keepGoal the wanted column survives a vertical move: going from column 10 through a line of
// 3 columns, the caret returns to column 10 on the next long line. Other moves set the goal anew.
void TextBox::MoveCaret(int pos, bool extend, bool keepGoal) {
  caret_ = pos;
  if (!extend) anchor_ = pos;
  if (!keepGoal) goalColumn_ = ColumnOf(pos);
  ShowCaret();
}

TextBox::View TextBox::Layout() const {
  // The frame is given up below 3 by 3 cells, so that at least one cell is left for text inside
  // it.
  const int inset = border_ && Width() >= 3 && Height() >= 3 ? 1 : 0;
  View v{};
  v.text = {inset, inset, Width() - 2 * inset, Height() - 2 * inset};
  v.bars = scrollBars_ && Width() >= 2 && Height() >= 2;
  if (v.bars) {
    // The bars take the right and bottom edge: the frame's own where there is one.
    if (inset == 0) {
      // Without a frame the bars take cells from the text. At 20 by 5, the text is 19 by 4 here
      // but 18 by 3 inside a frame; in both cases the bars lie in column 19 and row 4.
      v.text.width -= 1;
      v.text.height -= 1;
    }
    v.vbarAt = {Width() - 1, v.text.y};
    v.hbarAt = {v.text.x, Height() - 1};
  }
  return v;
}

int TextBox::MaxTopLine() const { return std::max(0, LineCount() - Layout().text.height); }
// The extra column leaves room for the caret after the longest line: 30 columns in a view of 20
// scroll up to 11.
int TextBox::MaxLeftColumn() const { return std::max(0, longestLine_ + 1 - Layout().text.width); }

// Clamps whatever it is given, so callers add or subtract steps unchecked. The caret stays where
// it is and may leave the view.
void TextBox::ScrollTo(int topLine, int leftColumn) {
  topLine_ = std::clamp(topLine, 0, MaxTopLine());
  leftColumn_ = std::clamp(leftColumn, 0, MaxLeftColumn());
}

void TextBox::ShowCaret() {
  const View v = Layout();
  const int rows = std::max(1, v.text.height), columns = std::max(1, v.text.width);
  const int line = LineOf(caret_), column = ColumnOf(caret_);
  // A wide character under the caret is brought into view whole.
  const int width = std::max(1, ColumnOf(After(caret_)) - column);
  int top = TopLine(), left = LeftColumn();
  if (line < top) top = line;
  if (line >= top + rows) top = line - rows + 1;
  if (column < left) left = column;
  // Scrolls just far enough: a two-column character at column 9 in a view of 10 moves left from 0
  // to 1. In a view narrower than the character, min keeps its first column in sight.
  if (column + width > left + columns) left = std::min(column, column + width - columns);
  ScrollTo(top, left);
}

void TextBox::Draw(screen::Canvas& canvas) {
  const View v = Layout();
  const int top = TopLine(), left = LeftColumn();
  const screen::Attr normal = NormalAttr();
  const screen::Attr selection = SelectionAttr(*this);
  canvas.Fill({0, 0, Width(), Height()}, ' ', normal);
  if (v.text.x > 0) canvas.Box({0, 0, Width(), Height()}, normal);
  const int selStart = SelStart(), selEnd = SelEnd();
  const auto selected = [&](int pos) { return pos >= selStart && pos < selEnd; };
  if (Utf8()) {
    screen::Canvas area = canvas.Sub(v.text);
    for (int row = 0; row < v.text.height && top + row < LineCount(); ++row)
      DrawUtf8Row(area, row, top + row, left, normal, selection);
  } else {
    for (int row = 0; row < v.text.height && top + row < LineCount(); ++row) {
      const int line = top + row;
      const int start = lineStarts_[static_cast<size_t>(line)], length = LineLength(line);
      const bool hasBreak = line + 1 < LineCount();
      for (int x = 0; x < v.text.width; ++x) {
        // In code page text a column is a byte, so the offset is a plain sum.
        const int column = left + x, pos = start + column;
        if (column < length) {
          canvas.Put(v.text.x + x, v.text.y + row,
                     static_cast<unsigned char>(text_[static_cast<size_t>(pos)]),
                     selected(pos) ? selection : normal);
        } else if (column == length && hasBreak && selected(pos)) {
          // A selected break shows as one blank after the line, which makes a selected empty line
          // visible.
          canvas.Put(v.text.x + x, v.text.y + row, ' ', selection);
        }
      }
    }
    const int caretX = ColumnOf(caret_) - left, caretY = LineOf(caret_) - top;
    if (HasFocus() && caretX >= 0 && caretX < v.text.width && caretY >= 0 && caretY < v.text.height) {
      // At the line's end the byte at caret_ is the break's CR or lies beyond the text, so a blank
      // is drawn instead.
      const bool onChar = ColumnOf(caret_) < LineLength(LineOf(caret_));
      const unsigned char ch =
          onChar ? static_cast<unsigned char>(text_[static_cast<size_t>(caret_)]) : ' ';
      canvas.Put(v.text.x + caretX, v.text.y + caretY, ch,
                 Swapped(selected(caret_) ? selection : normal));
    }
  }
  if (v.bars) {
    const screen::Attr bar = ScrollBarAttr(Owner().Rt(), EffectivelyEnabled());
    // Range and value must match those in BarPress and in dragging, or the thumb drawn would not
    // be the one hit.
    ScrollGeometry(v.text.height, 0, MaxTopLine(), top)
        .Draw(canvas, v.vbarAt, true, bar, false);
    ScrollGeometry(v.text.width, 0, MaxLeftColumn(), left)
        .Draw(canvas, v.hbarAt, false, bar, false);
  }
}

// Character by character, each with its marks, from the line's start: a wide character
// cut by an edge of the view shows a blank for its half inside. The caret shows as the
// character under it in swapped colours, a blank after the line's end.
void TextBox::DrawUtf8Row(screen::Canvas& area, int row, int line, int left, screen::Attr normal,
                          screen::Attr selection) const {
  const int selStart = SelStart(), selEnd = SelEnd();
  const auto attrAt = [&](int pos) {
    const screen::Attr a = pos >= selStart && pos < selEnd ? selection : normal;
    return HasFocus() && pos == caret_ ? Swapped(a) : a;
  };
  const int width = area.Bounds().x + area.Bounds().width;
  const int start = lineStarts_[static_cast<size_t>(line)], end = start + LineLength(line);
  int column = 0;
  for (int pos = start; pos < end && column < left + width;) {
    const int next = After(pos);
    const std::string_view character = std::string_view(text_).substr(static_cast<size_t>(pos),
                                                                       static_cast<size_t>(next - pos));
    const int columns = lang::utf8::Columns(character);
    // A character that begins left of the view but reaches into it is still drawn: with left 5,
    // one covering columns 4 and 5 goes to x = -1.
    if (column + columns > left) area.Text(column - left, row, character, attrAt(pos));
    column += columns;
    pos = next;
  }
  const int x = column - left;
  // If the loop stopped at the right edge before the line's end, x is at least width, so nothing
  // more is drawn.
  if (x < 0 || x >= width) return;
  const bool breakSelected = line + 1 < LineCount() && end >= selStart && end < selEnd;
  if (breakSelected || (HasFocus() && caret_ == end)) area.Put(x, row, ' ', attrAt(end));
}

// Returns true for a movement key even when the caret cannot move, such as Up on the first line.
bool TextBox::MoveKey(const term::KeyEvent& key) {
  const bool extend = (key.shift & term::shift::Shift) != 0;
  const bool ctrl = (key.shift & term::shift::Ctrl) != 0;
  const int line = LineOf(caret_);
  const int rows = std::max(1, Layout().text.height);
  const bool selection = caret_ != anchor_;
  switch (key.code) {
    case term::key::Left:
      // Without Shift, a selection collapses to the side of the arrow instead of the caret moving
      // on by a character.
      MoveCaret(selection && !extend ? SelStart() : Before(caret_), extend);
      return true;
    case term::key::Right:
      MoveCaret(selection && !extend ? SelEnd() : After(caret_), extend);
      return true;
    case term::key::Up:
      if (line > 0) MoveCaret(PosAt(line - 1, goalColumn_), extend, true);
      return true;
    case term::key::Down:
      if (line + 1 < LineCount()) MoveCaret(PosAt(line + 1, goalColumn_), extend, true);
      return true;
    case term::key::PageUp:
      ScrollTo(TopLine() - rows, LeftColumn());
      MoveCaret(PosAt(line - rows, goalColumn_), extend, true);
      return true;
    case term::key::PageDown:
      ScrollTo(TopLine() + rows, LeftColumn());
      MoveCaret(PosAt(line + rows, goalColumn_), extend, true);
      return true;
    case term::key::Home:
      MoveCaret(ctrl ? 0 : lineStarts_[static_cast<size_t>(line)], extend);
      return true;
    case term::key::End:
      MoveCaret(ctrl ? static_cast<int>(text_.size())
                     : lineStarts_[static_cast<size_t>(line)] + LineLength(line),
                extend);
      return true;
    default: return false;
  }
}

bool TextBox::EditKey(const term::KeyEvent& key) {
  const int shift = key.shift;
  const bool selection = caret_ != anchor_;
  if (key.ch == term::key::Enter || (key.ch == 0 && key.code == term::key::Enter)) {
    if (!multiLine_) return false;  // Enter is the default button's then
    Replace(SelStart(), SelEnd(), kBreak);
    return true;
  }
  if (key.ch == term::key::Backspace || (key.ch == 0 && key.code == term::key::Backspace)) {
    if (selection) {
      Replace(SelStart(), SelEnd(), "");
    } else if (caret_ > 0) {
      Replace(Before(caret_), caret_, "");
    }
    return true;
  }
  if (key.ch == 0 && key.code == term::key::Delete) {
    // Shift+Del cuts. With nothing selected it changes nothing, yet the key counts as handled.
    if (selection && (shift & term::shift::Shift)) Owner().Rt().SetClipboardText(SelectedText());
    if (selection) {
      Replace(SelStart(), SelEnd(), "");
    } else if (!(shift & term::shift::Shift)) {
      Replace(caret_, After(caret_), "");
    }
    return true;
  }
  if (key.ch == 0 && key.code == term::key::Insert) {
    if (shift & term::shift::Ctrl) {
      // Copying with nothing selected leaves the clipboard as it was.
      if (selection) Owner().Rt().SetClipboardText(SelectedText());
      return true;
    }
    if (shift & term::shift::Shift) {
      const std::string pasted = Owner().Rt().ClipboardText();
      Replace(SelStart(), SelEnd(), pasted);
      return true;
    }
    return false;
  }
  // UTF-8 text takes the character the key typed, not its code page byte.
  const bool utf8 = Utf8();
  const char32_t c = utf8 ? term::TypedCharacter(key) : static_cast<char32_t>(key.ch);
  // Control characters and DEL are not typed, nor is a key held with Ctrl or Alt. Outside UTF-8
  // the character must also fit in one byte.
  const bool typed = c >= ' ' && c != 0x7F && (utf8 || c <= 0xFF) &&
                     (shift & (term::shift::Ctrl | term::shift::Alt)) == 0;
  if (!typed) return false;
  std::string ch;
  if (utf8) {
    lang::utf8::Append(ch, c);
  } else {
    ch = static_cast<char>(c);
  }
  Replace(SelStart(), SelEnd(), ch);
  return true;
}

screen::Point TextBox::CursorPosition() const {
  const View v = Layout();
  const screen::Rect r = ScreenRect();
  // A caret scrolled out of view is reported at the nearest cell of the text area. The inner max
  // keeps the upper bound from falling below 0, which std::clamp requires.
  const int row = std::clamp(LineOf(caret_) - topLine_, 0, std::max(0, v.text.height - 1));
  const int column = std::clamp(ColumnOf(caret_) - leftColumn_, 0, std::max(0, v.text.width - 1));
  return {r.x + v.text.x + column, r.y + v.text.y + row};
}

bool TextBox::HandleKey(const term::KeyEvent& key) {
  // A key that carries a character is never taken as a movement, so it goes straight to EditKey.
  if (key.ch == 0 && MoveKey(key)) return true;
  return EditKey(key);
}

// cell counts from the start of the bar. Arrows move the view by one and the track by a page: with
// 4 rows, a press above the thumb takes top 6 to 2. A press on the thumb scrolls nothing and only
// starts a drag.
void TextBox::BarPress(const View& view, bool vertical, int cell) {
  using Part = ScrollGeometry::Part;
  const int page = std::max(1, vertical ? view.text.height : view.text.width);
  const int value = vertical ? TopLine() : LeftColumn();
  const ScrollGeometry bar(vertical ? view.text.height : view.text.width, 0,
                           vertical ? MaxTopLine() : MaxLeftColumn(), value);
  int to = value;
  switch (bar.HitTest(cell)) {
    case Part::DecArrow: to = value - 1; break;
    case Part::IncArrow: to = value + 1; break;
    case Part::DecTrack: to = value - page; break;
    case Part::IncTrack: to = value + page; break;
    case Part::Thumb: drag_ = vertical ? DragMode::VBar : DragMode::HBar; break;
    case Part::None: break;
  }
  if (vertical) {
    ScrollTo(to, LeftColumn());
  } else {
    ScrollTo(TopLine(), to);
  }
}

void TextBox::HandleMouse(const term::MouseEvent& event, screen::Point local) {
  using Kind = term::MouseEvent::Kind;
  if (event.kind == Kind::Press && event.button != 1) return;  // the left button only
  const View v = Layout();
  const int row = local.y - v.text.y, column = local.x - v.text.x;
  // May point outside the text area during a drag; PosAt then picks the nearest line and column,
  // and MoveCaret scrolls there, so the selection grows past the view's edge.
  const int pointed = PosAt(TopLine() + row, LeftColumn() + column);
  switch (event.kind) {
    case Kind::WheelUp: ScrollTo(TopLine() - kWheelLines, LeftColumn()); break;
    case Kind::WheelDown: ScrollTo(TopLine() + kWheelLines, LeftColumn()); break;
    case Kind::Press:
      // The bars are tested before the text, and only along the text's extent, so a press on a
      // corner does nothing.
      if (v.bars && local.x == v.vbarAt.x && row >= 0 && row < v.text.height) {
        BarPress(v, true, row);
      } else if (v.bars && local.y == v.hbarAt.y && column >= 0 && column < v.text.width) {
        BarPress(v, false, column);
      } else if (v.text.Contains(local)) {
        MoveCaret(pointed, (event.shift & term::shift::Shift) != 0);
        drag_ = DragMode::Text;
      }
      break;
    case Kind::Drag:
      if (drag_ == DragMode::Text) {
        MoveCaret(pointed, true);
      } else if (drag_ == DragMode::VBar) {
        // Only the row matters, so the thumb keeps following a pointer that has strayed sideways
        // off the bar.
        ScrollTo(ScrollGeometry(v.text.height, 0, MaxTopLine(), TopLine()).ValueAt(row),
                 LeftColumn());
      } else if (drag_ == DragMode::HBar) {
        ScrollTo(TopLine(),
                 ScrollGeometry(v.text.width, 0, MaxLeftColumn(), LeftColumn()).ValueAt(column));
      }
      break;
    case Kind::Release: drag_ = DragMode::None; break;
  }
}

}  // namespace qx::ui
