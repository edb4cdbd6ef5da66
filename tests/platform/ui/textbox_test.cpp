/*
 * Plays keys and mouse input into a text box and checks its text, selection, clipboard use and
 * drawn cells. Most tests add the shared box with Edit(), set its state, queue input with Send()
 * or vt, queue a checkpoint with the expectations, and let Run() play it all in order. Positions
 * count from 0 with CR and LF as one each, and with nothing selected SelectionStart is the caret.
 */
#include "platform/ui/textbox.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls_fixture.h"
#include "platform/ui/textbox_layout.h"

namespace qx::test {
namespace {

using lang::ErrorCode;
using ui::ControlKind;
using ui::TextBox;
namespace key = term::key;
constexpr int kShift = term::shift::Shift, kCtrl = term::shift::Ctrl;

// One key of a script: a character when ch is set, else a key code with its shift state.
struct Input {
  // The order of the fields lets a script write {key::Home, kCtrl} and leave ch at 0, which marks
  // a key. A character 0 therefore cannot be typed.
  int code = 0, shift = 0;
  char ch = 0;
};
Input Typed(char ch) { return {.ch = ch}; }

class TextBoxTest : public ControlsTest {
 protected:
  TextBox& Edit() {
    Add(kEdit);
    return Get<TextBox>("txtEdit");
  }
  void Send(const std::vector<Input>& inputs) {
    for (const Input& in : inputs) {
      if (in.ch) {
        // Without the cast a letter such as '\xE9' would be negative where char is signed.
        vt.Char(static_cast<unsigned char>(in.ch));
      } else {
        vt.Key(in.code, in.shift);
      }
    }
  }
  // Screen cell of a cell of the text area.
  static screen::Point TextAt(int x, int y) { return At(kEdit, 1 + x, 1 + y); }
  // Cuts the text area's kColumns cells out of the screen row, without frame or bar. It reads the
  // screen as it is now, so call it inside a checkpoint.
  std::string ShownRow(int y) const {
    const screen::Point p = TextAt(0, y);
    return vt.Row(p.y).substr(static_cast<size_t>(p.x), kColumns);
  }
};

TEST_F(TextBoxTest, TypingAndDeletingEditTheText) {
  TextBox& edit = Edit();
  struct Case {
    const char* what;
    std::string text;
    int start, length;
    std::vector<Input> keys;
    std::string result;
    int caret;
  };
  // A line break goes as a whole: Backspace at 3 in "a\r\nb" removes both CR and LF and leaves the
  // caret at 1. With "ell" selected in "hello", a typed character takes its place, giving "hao"
  // with the caret at 2, while Delete only removes it.
  const std::vector<Case> cases = {
      {"typing", "", 0, 0, {Typed('a'), Typed('b')}, "ab", 2},
      {"Enter breaks the line with CR LF", "ab", 1, 0, {{key::Enter}}, "a\r\nb", 3},
      {"Backspace joins lines", "a\r\nb", 3, 0, {{key::Backspace}}, "ab", 1},
      {"Delete joins lines", "a\r\nb", 1, 0, {{key::Delete}}, "ab", 1},
      {"Backspace at the start", "ab", 0, 0, {{key::Backspace}}, "ab", 0},
      {"Delete at the end", "ab", 2, 0, {{key::Delete}}, "ab", 2},
      {"Backspace within a line", "abc", 2, 0, {{key::Backspace}}, "ac", 1},
      {"typing replaces the selection", "hello", 1, 3, {Typed('a')}, "hao", 2},
      {"Delete removes the selection", "hello", 1, 3, {{key::Delete}}, "ho", 1},
      {"Enter replaces the selection", "hello", 1, 3, {{key::Enter}}, "h\r\no", 3},
      {"a code-page letter is text", "", 0, 0, {Typed('\xE9')}, "\xE9", 1},
      {"control characters are not typed", "ab", 1, 0, {Typed('\x01')}, "ab", 1},
      {"a dot is not Delete", "ab", 1, 0, {Typed('.')}, "a.b", 2},
  };
  for (const Case& c : cases) {
    vt.Checkpoint([&, c] {
      // The order matters: SetText puts the selection back to 0, and a new start empties it, so
      // the length comes last. This runs as a checkpoint because all cases share one box and one
      // script.
      edit.SetText(c.text);
      edit.SetSelectionStart(c.start);
      edit.SetSelectionLength(c.length);
    });
    Send(c.keys);
    vt.Checkpoint([&, c] {
      EXPECT_EQ(edit.Text(), c.result) << c.what;
      EXPECT_EQ(edit.SelectionStart(), c.caret) << c.what;
      EXPECT_EQ(edit.SelectionLength(), 0) << c.what;
    });
  }
  Run();
}

TEST_F(TextBoxTest, CaretKeysMoveOverLinesKeepingTheColumn) {
  TextBox& edit = Edit();
  // Lines start at 0, 5 and 9; the text ends at 14.
  const std::string text = "abc\r\nde\r\nfghij";
  // Steps carry on from each other. Up and Down aim for the column of the last sideways move, even
  // across shorter lines: from 14, column 5, Up stops at 7 and 3, the ends of "de" and "abc", and
  // two Downs return to 14. Left from 9 goes to 7, over CR and LF in one step. PageUp from 14
  // lands on 3 for the same reason, since all three lines fit in one page.
  struct Step {
    Input key;
    int caret;
  };
  const std::vector<Step> steps = {
      {{key::Right}, 1},       {{key::Right}, 2},  {{key::Down}, 7},   {{key::Down}, 11},
      {{key::End}, 14},        {{key::Up}, 7},     {{key::Up}, 3},     {{key::Down}, 7},
      {{key::Down}, 14},       {{key::Home}, 9},   {{key::Left}, 7},   {{key::Right}, 9},
      {{key::Home, kCtrl}, 0}, {{key::Up}, 0},     {{key::Left}, 0},   {{key::End, kCtrl}, 14},
      {{key::Down}, 14},       {{key::Right}, 14}, {{key::PageUp}, 3}, {{key::PageDown}, 14},
  };
  vt.Checkpoint([&] { edit.SetText(text); });
  for (const Step& s : steps) {
    Send({s.key});
    vt.Checkpoint([&, s] { EXPECT_EQ(edit.SelectionStart(), s.caret) << "key " << s.key.code; });
  }
  Run();
}

TEST_F(TextBoxTest, ShiftWithCaretKeysSelects) {
  TextBox& edit = Edit();
  struct Case {
    const char* what;
    int caret;
    std::vector<Input> keys;
    std::string selected;
    int start;
  };
  const Input shiftRight{key::Right, kShift}, shiftLeft{key::Left, kShift};
  // SelectionStart is the lower end whichever way the selection grew: two steps left from 5 give
  // "lo" with start 3. A plain arrow drops the selection and goes to its edge instead of moving
  // on: with 1 to 3 selected, Left gives 1 and Right gives 3, wherever the caret was.
  const std::vector<Case> cases = {
      {"rightwards", 0, {shiftRight, shiftRight, shiftRight}, "hel", 0},
      {"back again", 0, {shiftRight, shiftRight, shiftRight, shiftLeft}, "he", 0},
      {"leftwards", 5, {shiftLeft, shiftLeft}, "lo", 3},
      {"over the line break", 4, {shiftRight, shiftRight}, "o\r\n", 4},
      {"to the line's start", 9, {{key::Home, kShift}}, "wo", 7},
      {"down a line", 2, {{key::Down, kShift}}, "llo\r\nwo", 2},
      {"to the end", 3, {{key::End, kShift | kCtrl}}, "lo\r\nworld", 3},
      {"Left ends a selection at its start", 1, {shiftRight, shiftRight, {key::Left}}, "", 1},
      {"Right ends it at its end", 3, {shiftLeft, shiftLeft, {key::Right}}, "", 3},
  };
  for (const Case& c : cases) {
    vt.Checkpoint([&, c] {
      edit.SetText("hello\r\nworld");
      edit.SetSelectionStart(c.caret);
    });
    Send(c.keys);
    vt.Checkpoint([&, c] {
      EXPECT_EQ(edit.SelectedText(), c.selected) << c.what;
      EXPECT_EQ(edit.SelectionStart(), c.start) << c.what;
      EXPECT_EQ(edit.SelectionLength(), static_cast<int>(c.selected.size())) << c.what;
    });
  }
  Run();
}

TEST_F(TextBoxTest, DraggingTheMouseSelectsAndAClickPlacesTheCaret) {
  TextBox& edit = Edit();
  edit.SetText("first line\r\nsecond line");
  const screen::Point from = TextAt(2, 0), to = TextAt(3, 1), beyond = TextAt(15, 1);
  // The second line starts at 12, so the drag runs from 2 to 12 + 3 = 15. Dragging back must
  // select the same text.
  vt.Drag(from.x, from.y, to.x, to.y).Checkpoint([&] {
    EXPECT_EQ(edit.SelectedText(), "rst line\r\nsec");
  });
  vt.Drag(to.x, to.y, from.x, from.y).Checkpoint([&] {
    EXPECT_EQ(edit.SelectedText(), "rst line\r\nsec");
    EXPECT_EQ(edit.SelectionStart(), 2);
  });
  // Past the end of a line the caret goes to the line's end.
  vt.Click(beyond.x, beyond.y).Checkpoint([&] {
    EXPECT_EQ(edit.SelectionStart(), static_cast<int>(edit.Text().size()));
    EXPECT_EQ(edit.SelectionLength(), 0);
  });
  // Extends from the caret that the click before left at the end, 23, back to 2. The two events
  // are spelled out to carry the shift state.
  vt.Mouse({.kind = term::MouseEvent::Kind::Press, .x = from.x, .y = from.y, .shift = kShift})
      .Mouse({.kind = term::MouseEvent::Kind::Release, .x = from.x, .y = from.y, .shift = kShift})
      .Checkpoint([&] { EXPECT_EQ(edit.SelectedText(), "rst line\r\nsecond line"); });
  Run();
}

TEST_F(TextBoxTest, SelectionPropertiesFollowTheRules) {
  TextBox& edit = Edit();
  edit.SetText("one\r\ntwo");
  const int length = static_cast<int>(edit.Text().size());
  struct Case {
    const char* what;
    std::function<void()> set;
    std::optional<ErrorCode> error;
  };
  // The order counts: the accepted start at the end stays in force, so a length of 1 is then too
  // long.
  const std::vector<Case> cases = {
      {"start before the text", [&] { edit.SetSelectionStart(-1); },
       ErrorCode::InvalidPropertyValue},
      {"start after the text", [&] { edit.SetSelectionStart(length + 1); },
       ErrorCode::InvalidPropertyValue},
      {"start at the end", [&] { edit.SetSelectionStart(length); }, std::nullopt},
      {"negative length", [&] { edit.SetSelectionLength(-1); }, ErrorCode::InvalidPropertyValue},
      {"length past the end", [&] { edit.SetSelectionLength(1); }, ErrorCode::InvalidPropertyValue},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.set), c.error) << c.what;

  // What the copy dialog does when nothing is selected: select all of it.
  edit.SetSelectionStart(0);
  edit.SetSelectionLength(length);
  EXPECT_EQ(edit.SelectedText(), edit.Text());
  // Position 4 lies between CR and LF. Unlike the caret keys, the properties may split the pair,
  // so three characters from here are "\ntw", and replacing them leaves the CR alone with the
  // caret at 4 + 1 = 5.
  edit.SetSelectionStart(4);
  EXPECT_EQ(edit.SelectionLength(), 0) << "a new start empties the selection";
  edit.SetSelectionLength(3);
  EXPECT_EQ(edit.SelectedText(), "\ntw");
  edit.SetSelectedText("-");
  EXPECT_EQ(edit.Text(), "one\r-o");
  EXPECT_EQ(edit.SelectionStart(), 5);
  edit.SetText("new");
  EXPECT_EQ(edit.SelectionStart(), 0);
  EXPECT_EQ(edit.SelectionLength(), 0);
}

TEST_F(TextBoxTest, TheViewFollowsTheCaretWhichIsVisible) {
  Edit();
  std::vector<Input> keys;
  for (int line = 1; line <= 9; ++line) {
    keys.push_back(Typed('L'));
    keys.push_back(Typed(static_cast<char>('0' + line)));
    // No break after the last line, or there would be a tenth, empty one.
    if (line < 9) keys.push_back({key::Enter});
  }
  Send(keys);
  vt.Checkpoint([&] {
    // Nine lines in six rows: lines 4 to 9 are shown, the caret after "L9".
    for (int row = 0; row < kRows; ++row) {
      EXPECT_EQ(ShownRow(row).substr(0, 2), "L" + std::to_string(4 + row)) << row;
    }
    const screen::Cell& caret = Cell(TextAt(2, kRows - 1));
    // The caret shows as a cell with the two colours swapped; the "9" before it keeps the normal
    // ones.
    EXPECT_EQ(caret.attr, screen::MakeAttr(kEdit.backColor, kEdit.foreColor));
    EXPECT_EQ(Cell(TextAt(1, kRows - 1)).attr, screen::MakeAttr(kEdit.foreColor, kEdit.backColor));
  });
  Send({{key::Home, kCtrl}});
  vt.Checkpoint([&] { EXPECT_EQ(ShownRow(0).substr(0, 2), "L1"); });
  // A line longer than the view scrolls sideways to keep the caret in the last column.
  const std::string longLine = "abcdefghijklmnopqrstuvwxy";
  for (char ch : longLine) vt.Char(static_cast<unsigned char>(ch));
  vt.Checkpoint([&] {
    // 25 characters in 20 columns with one kept for the caret: the first 6 are scrolled out, "g"
    // to "y" fill 19 columns and the caret stands in the last.
    const size_t left = longLine.size() - kColumns + 1;
    EXPECT_EQ(ShownRow(0).substr(0, kColumns - 1), longLine.substr(left));
    EXPECT_EQ(Cell(TextAt(kColumns - 1, 0)).attr,
              screen::MakeAttr(kEdit.backColor, kEdit.foreColor));
  });
  Run();
}

TEST_F(TextBoxTest, ItsScrollBarsScrollTheViewButLeaveTheCaret) {
  TextBox& edit = Edit();
  std::string text;
  for (int line = 0; line < 12; ++line) text += "row" + std::to_string(line) + "\r\n";
  // Thirteen lines in six rows, so the top line can go down by 7. The last line is 40 wide to give
  // the horizontal bar a range too.
  edit.SetText(text + std::string(40, 'x'));
  const screen::Point up = At(kEdit, 21, 1), down = At(kEdit, 21, kRows);
  const screen::Point left = At(kEdit, 1, 7), right = At(kEdit, kColumns, 7);
  vt.Checkpoint([&] {
    EXPECT_EQ(Cell(up).ch, screen::glyph::kUpArrow);
    EXPECT_EQ(Cell(down).ch, screen::glyph::kDownArrow);
    EXPECT_EQ(Cell(left).ch, screen::glyph::kLeftArrow);
    EXPECT_EQ(Cell(right).ch, screen::glyph::kRightArrow);
    EXPECT_EQ(ShownRow(0).substr(0, 4), "row0");
  });
  vt.Click(down.x, down.y).Click(down.x, down.y).Checkpoint([&] {
    EXPECT_EQ(ShownRow(0).substr(0, 4), "row2");
    EXPECT_EQ(edit.SelectionStart(), 0);
  });
  vt.Click(right.x, right.y).Checkpoint([&] { EXPECT_EQ(ShownRow(0).substr(0, 4), "ow2 "); });
  // The thumb dragged to the end of the vertical track shows the last lines.
  const screen::Point thumb = At(kEdit, 21, 3);  // two lines down of seven
  // The track's last cell is just above the down arrow. Dropped there, the thumb brings the top
  // line to 7 and the x line into the bottom row.
  vt.Drag(thumb.x, thumb.y, down.x, down.y - 1).Checkpoint([&] {
    EXPECT_EQ(ShownRow(kRows - 1).substr(0, 4), "xxxx");
  });
  vt.Wheel(TextAt(3, 3).x, TextAt(3, 3).y, true).Checkpoint([&] {
    EXPECT_EQ(ShownRow(kRows - 1).substr(0, 4), "ow9 ");
  });
  Run();
}

TEST_F(TextBoxTest, InsertKeysUseTheClipboard) {
  TextBox& edit = Edit();
  vt.Checkpoint([&] {
    edit.SetText("cut and paste");
    edit.SetSelectionStart(4);
    edit.SetSelectionLength(4);
  });
  Send({{key::Insert, kCtrl}});
  vt.Checkpoint([&] {
    EXPECT_EQ(rt.ClipboardText(), "and ");
    EXPECT_EQ(edit.Text(), "cut and paste");
  });
  // The cut relies on the copy having left "and " selected. It leaves "cut paste", and End moves
  // the caret behind it for the paste.
  Send({{key::Delete, kShift}, {key::End}, {key::Insert, kShift}});
  vt.Checkpoint([&] { EXPECT_EQ(edit.Text(), "cut pasteand "); });
  Run();
}

TEST_F(TextBoxTest, ASingleLineBoxKeepsOneLine) {
  Add({.kind = ControlKind::TextBox,
       .name = "txtLine",
       .left = 1,
       .top = 12,
       .width = 10,
       .height = 1,
       .tabIndex = 0,
       .tabStop = true});
  auto& line = Get<TextBox>("txtLine");
  // Neither Enter nor Down may add a break or move the caret, so "b" and "c" follow "a" directly.
  Send({Typed('a'), {key::Enter}, Typed('b'), {key::Down}, Typed('c')});
  vt.Checkpoint([&] { EXPECT_EQ(line.Text(), "abc"); });
  Run();
}

}  // namespace
}  // namespace qx::test
