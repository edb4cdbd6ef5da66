// The terminal's cursor after every frame: on the focused thing, where screen readers and
// braille displays look. Each case checks the character the cursor rests on, so a cursor
// one cell off fails.
#include "controls_fixture.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/textbox.h"

namespace qx::test {
namespace {

using ui::ControlKind;

// Has one control for each way the cursor is placed: framed and one-row buttons, a list, a text
// box, and a picture box with a label it can stand for.
class CursorTest : public ControlsTest {
 protected:
  // The controls are added before Load, which registers the layout on its first call and not
  // again.
  void SetUp() override {
    Add({.kind = ControlKind::Button, .name = "cmdGo", .left = 1, .top = 0, .width = 12, .height = 3,
         .caption = "&Go on", .tabIndex = 0, .tabStop = true});
    Add({.kind = ControlKind::ListBox, .name = "lstItems", .left = 1, .top = 4, .width = 20, .height = 4,
         .tabIndex = 1, .tabStop = true});
    Add({.kind = ControlKind::TextBox, .name = "txtArea", .left = 24, .top = 4, .width = 20, .height = 5,
         .tabIndex = 2, .tabStop = true, .border = true, .multiLine = true});
    Add({.kind = ControlKind::PictureBox, .name = "pctArea", .left = 1, .top = 10, .width = 20, .height = 5,
         .tabIndex = 3, .tabStop = true, .border = true});
    Add({.kind = ControlKind::Label, .name = "lblShown", .left = 24, .top = 10, .width = 12, .height = 3,
         .caption = "42", .alignment = ui::Alignment::Right, .border = true});
    Add({.kind = ControlKind::Button, .name = "cmdSmall", .left = 40, .top = 12, .width = 8, .height = 1,
         .caption = "Ok", .tabIndex = 4, .tabStop = true});
    Load();
    auto& list = Get<ui::ListBox>("lstItems");
    for (const char* item : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"}) list.AddItem(item);
    Get<ui::TextBox>("txtArea").SetText("first line\r\nsecond line\r\nthird");
  }

  // The character under the cursor, and whether the cursor is inside the named control.
  unsigned char AtCursor() const {
    // Reads the cursor from the frame last presented, so it shows what reached the screen and not
    // what a control reports.
    const screen::Point p = vt.Screen().Cursor();
    return vt.Screen().At(p.x, p.y).ch;
  }
  // None of the six controls overlap, so the first one that contains the cursor is the only one.
  // "none" means that the cursor rests on bare form.
  std::string ControlUnderCursor() {
    for (const auto& c : Load().Controls())
      if (c->VisibleRect().Contains(vt.Screen().Cursor())) return c->Name();
    return "none";
  }
};

TEST_F(CursorTest, RestsOnTheFocusedThingAfterEveryFrame) {
  auto& list = Get<ui::ListBox>("lstItems");
  auto& text = Get<ui::TextBox>("txtArea");
  struct Seen {
    std::string focus, under;
    unsigned char ch;
  };
  std::vector<std::pair<std::string, Seen>> seen;
  // This only queues a checkpoint, which runs later inside Run. The description is therefore
  // captured by value, while the list of results outlives the run and is captured by reference.
  auto look = [&](std::string what) {
    vt.Checkpoint([&, what] {
      const ui::Control* focus = Load().ActiveControl();
      // The focus and the control under the cursor are kept apart because they may differ, as with
      // the picture box standing for the label.
      seen.emplace_back(what, Seen{focus ? focus->Name() : "", ControlUnderCursor(), AtCursor()});
    });
  };
  look("first focus: the list, nothing selected: the first item in view");
  // With nothing selected, the first Down selects the first item, so four of them end on "delta".
  vt.Key(term::key::Down).Key(term::key::Down).Key(term::key::Down).Key(term::key::Down);
  look("the list after four Downs: the fourth item");
  vt.Key(term::key::Down).Key(term::key::Down);
  look("the list scrolled: the selected item is in its last row");
  vt.Key(term::key::Tab);
  look("the text box: the caret at the start");
  // Down reaches the second line and End goes behind its last letter, where the cell holds a
  // space.
  vt.Key(term::key::Down).Key(term::key::End);
  look("the text box: the caret after the second line's end");
  vt.Key(term::key::Left);
  look("the text box: on the last letter of the second line");
  vt.Key(term::key::Tab);
  look("the picture box: its top left until told otherwise");
  // The focus stays on the picture box while the cursor goes to the label's text.
  vt.Checkpoint([&] { Get<ui::PictureBox>("pctArea").SetCursorOn(Load().Find("lblShown")); });
  // The focus goes back to the text box and returns, so the picture box takes it again with the
  // label as its target.
  vt.Key(term::key::Tab, term::shift::Shift).Key(term::key::Tab);
  look("the picture box standing for the label: its first character shown");
  vt.Key(term::key::Tab);
  look("the one-row button: the caption's first letter");
  // From tabIndex 4, the last one, Tab wraps round to cmdGo at 0.
  vt.Key(term::key::Tab);
  look("the framed button: the caption's first letter, its access key");
  // Everything above was only queued; the keys and looks happen during this call.
  Run();

  const std::vector<std::pair<std::string, Seen>> expected = {
      {"first focus: the list, nothing selected: the first item in view", {"lstItems", "lstItems", 'a'}},
      {"the list after four Downs: the fourth item", {"lstItems", "lstItems", 'd'}},
      {"the list scrolled: the selected item is in its last row", {"lstItems", "lstItems", 'z'}},
      {"the text box: the caret at the start", {"txtArea", "txtArea", 'f'}},
      {"the text box: the caret after the second line's end", {"txtArea", "txtArea", ' '}},
      {"the text box: on the last letter of the second line", {"txtArea", "txtArea", 'e'}},
      {"the picture box: its top left until told otherwise", {"pctArea", "pctArea", ' '}},
      {"the picture box standing for the label: its first character shown", {"pctArea", "lblShown", '4'}},
      {"the one-row button: the caption's first letter", {"cmdSmall", "cmdSmall", 'O'}},
      {"the framed button: the caption's first letter, its access key", {"cmdGo", "cmdGo", 'G'}},
  };
  // A missing look must stop the test before the loop indexes both lists.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first);
    EXPECT_EQ(seen[i].second.focus, expected[i].second.focus) << seen[i].first;
    EXPECT_EQ(seen[i].second.under, expected[i].second.under) << seen[i].first;
    EXPECT_EQ(seen[i].second.ch, expected[i].second.ch) << seen[i].first;
  }
  EXPECT_EQ(list.Text(), "zeta");
  // The first line has 10 characters and CR LF adds 2, so the second starts at 12; its last letter
  // is 10 further on, at 22.
  EXPECT_EQ(text.SelectionStart(), 22);
}

TEST_F(CursorTest, APictureBoxCellIsKeptInsideTheBoxAndOnlyItsFormMayStandForIt) {
  auto& box = Get<ui::PictureBox>("pctArea");
  box.SetCursor({2, 1});
  const screen::Rect r = box.ScreenRect();
  // Positions count from the client area, so one cell of border is added on each axis.
  EXPECT_EQ(box.CursorPosition(), (screen::Point{r.x + 1 + 2, r.y + 1 + 1}));
  box.SetCursor({100, -5});
  // Each axis is limited by itself: 100 becomes the last client column and -5 the first row.
  EXPECT_EQ(box.CursorPosition(), (screen::Point{r.x + 1 + box.ClientWidth() - 1, r.y + 1}));
  // Naming the box itself as the thing to rest on raises an error.
  EXPECT_EQ(ErrorOf([&] { box.SetCursorOn(box); }), lang::ErrorCode::InvalidPropertyValue);
}

}  // namespace
}  // namespace qx::test
