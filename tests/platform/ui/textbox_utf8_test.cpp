// The text box over UTF-8 text (a UTF-8 help file's, in the Copy dialog): the caret,
// the selection and the editing keys go by characters, a combining mark with its base;
// the view, the scroll and the mouse count columns, a wide character taking two.
#include <string>
#include <vector>

#include "platform/lang/utf8.h"
#include "platform/ui/controls_fixture.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "platform/ui/textbox_layout.h"

namespace qx::test {
namespace {

using ui::TextBox;
namespace key = term::key;
constexpr int kShift = term::shift::Shift, kCtrl = term::shift::Ctrl;

// Bytes: a 0, é 1-2, 中 3-5 (two columns), e 6 with the mark U+0301 7-8, b 9, the break
// 10-11, then x 12, y 13, z 14, w 15; the end is 16. Columns of the first line: a 0, é 1,
// 中 2 and 3, e 4, b 5.
const std::string kText = "a\u00e9\u4e2de\u0301b\r\nxyzw";

struct Input {
  int code = 0, shift = 0;
};

class TextBoxUtf8Test : public ControlsTest {
 protected:
  TextBox& Edit() {
    rt.SetTextEncoding(lang::Encoding::Utf8);
    Add(kEdit);
    return Get<TextBox>("txtEdit");
  }
  static screen::Point TextAt(int x, int y) { return At(kEdit, 1 + x, 1 + y); }
  // The caret's column in the view, as the screen's cursor shows it.
  int CursorColumn() const { return vt.Screen().Cursor().x - TextAt(0, 0).x; }
  screen::Attr Normal() const { return screen::MakeAttr(kEdit.foreColor, kEdit.backColor); }
};

TEST_F(TextBoxUtf8Test, CaretKeysGoByCharactersAndTheCaretByColumns) {
  TextBox& edit = Edit();
  struct Step {
    Input key;
    int caret, column, row;
  };
  const std::vector<Step> steps = {
      {{key::Right}, 1, 1, 0},   {{key::Right}, 3, 2, 0},  {{key::Right}, 6, 4, 0},
      {{key::Right}, 9, 5, 0},   {{key::Right}, 10, 6, 0}, {{key::Right}, 12, 0, 1},
      {{key::Up}, 0, 0, 0},      {{key::End}, 10, 6, 0},   {{key::Left}, 9, 5, 0},
      {{key::Left}, 6, 4, 0},    {{key::Left}, 3, 2, 0},   {{key::Down}, 14, 2, 1},
      {{key::Right}, 15, 3, 1},  {{key::Up}, 3, 2, 0},     {{key::Left}, 1, 1, 0},
      {{key::End, kCtrl}, 16, 4, 1}, {{key::Up}, 6, 4, 0},  {{key::Home}, 0, 0, 0},
  };
  vt.Checkpoint([&] { edit.SetText(kText); });
  for (const Step& s : steps) {
    vt.Key(s.key.code, s.key.shift);
    vt.Checkpoint([&, s] {
      EXPECT_EQ(edit.SelectionStart(), s.caret) << "to " << s.caret;
      EXPECT_EQ(CursorColumn(), s.column) << "to " << s.caret;
      EXPECT_EQ(vt.Screen().Cursor().y, TextAt(0, s.row).y) << "to " << s.caret;
    });
  }
  Run();
}

TEST_F(TextBoxUtf8Test, EditingKeysTakeWholeCharacters) {
  TextBox& edit = Edit();
  struct Case {
    const char* what;
    int start, length;
    std::vector<Input> keys;
    std::string result;
    int caret;
  };
  const std::vector<Case> cases = {
      {"Backspace takes a mark with its base", 9, 0, {{key::Backspace}}, "a\u00e9\u4e2db\r\nxyzw", 6},
      {"Backspace takes a wide character", 6, 0, {{key::Backspace}}, "a\u00e9e\u0301b\r\nxyzw", 3},
      {"Delete takes a character", 1, 0, {{key::Delete}}, "a\u4e2de\u0301b\r\nxyzw", 1},
      {"Delete takes a base with its mark", 6, 0, {{key::Delete}}, "a\u00e9\u4e2db\r\nxyzw", 6},
      {"Shift+Right selects characters", 1, 0, {{key::Right, kShift}, {key::Right, kShift}, {key::Delete}},
       "ae\u0301b\r\nxyzw", 1},
      {"Shift+Left selects the mark's base", 9, 0, {{key::Left, kShift}, {key::Delete}},
       "a\u00e9\u4e2db\r\nxyzw", 6},
  };
  for (const Case& c : cases) {
    vt.Checkpoint([&, c] {
      edit.SetText(kText);
      edit.SetSelectionStart(c.start);
      edit.SetSelectionLength(c.length);
    });
    for (const Input& in : c.keys) vt.Key(in.code, in.shift);
    vt.Checkpoint([&, c] {
      EXPECT_EQ(edit.Text(), c.result) << c.what;
      EXPECT_EQ(edit.SelectionStart(), c.caret) << c.what;
    });
  }
  // A key of the code page types its character as UTF-8, never the code page's byte.
  vt.Checkpoint([&] { edit.SetText("caf"); });
  vt.Key(key::End).Char(0x82);
  vt.Checkpoint([&] {
    EXPECT_EQ(edit.Text(), "caf\u00e9");
    EXPECT_EQ(CursorColumn(), 4);
  });
  Run();
}

TEST_F(TextBoxUtf8Test, CharactersAreDrawnInTheirColumnsWithTheSelectionOnThem) {
  TextBox& edit = Edit();
  edit.SetText(kText);
  edit.SetSelectionStart(1);
  edit.SetSelectionLength(5);  // é and 中
  vt.Checkpoint([&] {
    const screen::Attr normal = Normal();
    const screen::Attr selected = ui::SelectionAttr(edit);
    EXPECT_EQ(Cell(TextAt(0, 0)).ch, 'a');
    EXPECT_EQ(Cell(TextAt(1, 0)).wide, U'\u00e9');
    EXPECT_EQ(Cell(TextAt(2, 0)).wide, U'\u4e2d');
    EXPECT_TRUE(Cell(TextAt(3, 0)).trailing);
    EXPECT_EQ(Cell(TextAt(4, 0)).ch, 'e');
    EXPECT_EQ(Cell(TextAt(4, 0)).mark, U'\u0301');
    EXPECT_EQ(Cell(TextAt(5, 0)).ch, 'b');
    EXPECT_EQ(Cell(TextAt(0, 0)).attr, normal);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(Cell(TextAt(x, 0)).attr, selected) << x;
    // The caret ends the selection: e and its mark, swapped.
    EXPECT_EQ(Cell(TextAt(4, 0)).attr, screen::MakeAttr(kEdit.backColor, kEdit.foreColor));
    EXPECT_EQ(Cell(TextAt(5, 0)).attr, normal);
    EXPECT_EQ(Cell(TextAt(1, 1)).ch, 'y');
  });
  Run();
}

TEST_F(TextBoxUtf8Test, TheMousePointsAtColumns) {
  TextBox& edit = Edit();
  edit.SetText(kText);
  const struct {
    int x, y, caret;
  } clicks[] = {{1, 0, 1}, {2, 0, 3}, {3, 0, 3}, {4, 0, 6}, {5, 0, 9}, {9, 0, 10}, {2, 1, 14}};
  for (const auto& c : clicks) {
    const screen::Point p = TextAt(c.x, c.y);
    vt.Click(p.x, p.y).Checkpoint([&, c] { EXPECT_EQ(edit.SelectionStart(), c.caret) << c.x << "," << c.y; });
  }
  const screen::Point from = TextAt(1, 0), to = TextAt(4, 0);
  vt.Drag(from.x, from.y, to.x, to.y).Checkpoint([&] { EXPECT_EQ(edit.SelectedText(), "\u00e9\u4e2d"); });
  Run();
}

TEST_F(TextBoxUtf8Test, ALongLineScrollsByColumnsAndShowsAWideCaretWhole) {
  TextBox& edit = Edit();
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "\u4e2d";  // 60 columns
  const std::string edge = std::string(19, 'a') + "\u4e2d";  // 中 in columns 19 and 20
  vt.Checkpoint([&] { edit.SetText(wide + "\r\n" + edge); });
  vt.Key(key::End);
  vt.Checkpoint([&] {
    EXPECT_EQ(edit.SelectionStart(), 90);
    // Columns 41 to 60 in view: 41 is the second half of a character, a blank.
    EXPECT_EQ(CursorColumn(), kColumns - 1);
    EXPECT_EQ(Cell(TextAt(0, 0)).wide, 0u);
    EXPECT_FALSE(Cell(TextAt(0, 0)).trailing);
    EXPECT_EQ(Cell(TextAt(1, 0)).wide, U'\u4e2d');
    EXPECT_EQ(Cell(TextAt(kColumns - 2, 0)).trailing, true);
  });
  vt.Key(key::Home).Key(key::Down);
  for (int i = 0; i < 19; ++i) vt.Key(key::Right);
  vt.Checkpoint([&] {
    // The caret on 中 at the edge brings both its columns into view.
    EXPECT_EQ(edit.SelectionStart(), static_cast<int>(wide.size()) + 2 + 19);
    EXPECT_EQ(Cell(TextAt(kColumns - 2, 1)).wide, U'\u4e2d');
    EXPECT_TRUE(Cell(TextAt(kColumns - 1, 1)).trailing);
    EXPECT_EQ(CursorColumn(), kColumns - 2);
  });
  Run();
}

}  // namespace
}  // namespace qx::test
