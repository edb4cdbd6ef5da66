/*
 * Draws buttons and labels on a form and checks the screen cell by cell, both the characters and
 * their colour attributes. Most tests go through Show, which declares, registers and shows one
 * form and then redraws. After changing a control they call Redraw again before reading the cells.
 * Tests that need a fresh form for every case build their own terminal and runtime inside the
 * loop. The test of a pressed button runs the form modally instead and looks at the screen from
 * checkpoints in the input script.
 */
#include "platform/ui/label.h"
#include "runtime_fixture.h"

namespace qx::test {
namespace {

using screen::MakeAttr;
using ui::Alignment;
using ui::ControlKind;
using ui::ControlLayout;

// The form is 50 by 14 cells and has an empty caption, so the tests differ only in the controls
// they pass in.
class ButtonLabelTest : public RuntimeTest {
 protected:
  // A form at the screen's corner: its client cell (x, y) is screen cell (x + 1, y + 1).
  ui::Form& Show(std::vector<ControlLayout> controls) {
    Declare({.name = "frmLook", .caption = "", .tag = "", .left = 0, .top = 0, .width = 50,
             .height = 14, .controls = std::move(controls)});
    // The declaration has to be registered before Touch can find the form by its name.
    RegisterAll();
    ui::Form& f = rt.Touch("frmLook");
    f.Show();
    // No event loop is running here, so the frame is asked for by hand; the cells are read from
    // it.
    rt.Redraw();
    return f;
  }
};

TEST_F(ButtonLabelTest, ButtonsAreRaisedWithTheFocusFramedTwiceAndDisabledOnesGrey) {
  ControlLayout off = ButtonLayout("cmdBack", 12, 1, 10, "&Back", 1);
  off.enabled = false;
  ControlLayout flat = ButtonLayout("cmdGo", 23, 2, 8, "Go", 2);
  // One row high at top 2, it shares screen row 3 with the captions of its two framed neighbours.
  flat.height = 1;
  Show({ButtonLayout("cmdApply", 1, 1, 10, "&Apply", 0), off, flat});
  // cmdApply covers screen columns 2 to 11 and cmdBack 13 to 22, so 21 columns hold both frames
  // and the gap between them.
  EXPECT_EQ(Span(2, 2, 21), Glyphs("╔════════╗ ┌────────┐"));
  // Eight cells lie between the edges. The five letters of Apply leave three, one going to the
  // left and two to the right; the four of Back leave two on each side.
  EXPECT_EQ(Span(2, 3, 30), Glyphs("║ Apply  ║ │  Back  │ [  Go  ]"));
  EXPECT_EQ(Span(2, 4, 21), Glyphs("╚════════╝ └────────┘"));
  // The first argument is the foreground and the second the background, so both edge colours lie
  // on the same face colour 7.
  const auto light = MakeAttr(15, 7), dark = MakeAttr(0, 7);
  // The light edge takes in the top-left and bottom-left corners, the dark one both corners on the
  // right. The letter A stands at column 4: frame at 2, one space at 3.
  struct Expect {
    int x, y;
    screen::Attr attr;
    const char* what;
  } cells[] = {
      {2, 2, light, "top-left corner"},   {6, 2, light, "top edge"},
      {2, 3, light, "left edge"},         {2, 4, light, "bottom-left corner"},
      {11, 2, dark, "top-right corner"},  {11, 3, dark, "right edge"},
      {6, 4, dark, "bottom edge"},        {11, 4, dark, "bottom-right corner"},
      {4, 3, MakeAttr(15, 7), "access key"}, {5, 3, MakeAttr(0, 7), "caption"},
      {16, 3, MakeAttr(8, 7), "disabled caption, access key included"},
      {17, 3, MakeAttr(8, 7), "disabled caption"},
  };
  for (const Expect& e : cells) EXPECT_EQ(CellAt(e.x, e.y).attr, e.attr) << e.what;

  rt.SetAppearance(ui::Setting::ButtonAccentColor, 4);
  // A one-row button has no frame to double, so its brackets turn into arrows when it takes the
  // focus.
  rt.Touch("frmLook").Find("cmdGo").SetFocus();
  rt.Redraw();
  EXPECT_EQ(CellAt(11, 3).attr, MakeAttr(4, 7)) << "the accent colour draws the dark edge";
  EXPECT_EQ(Span(2, 2, 10), Glyphs("┌────────┐")) << "the focus moved away";
  EXPECT_EQ(Span(24, 3, 8), Glyphs("►  Go  ◄"));
}

TEST_F(ButtonLabelTest, ANewCaptionIsCentredWithItsOwnAccessKey) {
  ui::Form& f = Show({ButtonLayout("cmdApply", 1, 1, 10, "&Apply", 0)});
  f.Find("cmdApply").SetCaption("Can&cel");
  rt.Redraw();
  // Six letters in eight cells leave one space on each side, so the caption again starts at column
  // 4 and the marked 'c' falls on column 7.
  EXPECT_EQ(Span(2, 3, 10), Glyphs("║ Cancel ║"));
  EXPECT_EQ(CellAt(4, 3).attr, MakeAttr(0, 7)) << "the old access key";
  EXPECT_EQ(CellAt(7, 3).attr, MakeAttr(15, 7)) << "the new one";
  f.Find("cmdApply").SetCaption("OK&");
  rt.Redraw();
  // With no letter after it the & marks nothing and counts as a character: three characters leave
  // five cells, two to the left and three to the right.
  EXPECT_EQ(Span(2, 3, 10), Glyphs("║  OK&   ║")) << "a final & is shown";
}

TEST_F(ButtonLabelTest, WithoutThreeDLookAButtonIsAFrameInItsOwnColours) {
  rt.SetAppearance(ui::Setting::ThreeDLook, 0);
  ControlLayout b = ButtonLayout("cmdApply", 1, 1, 10, "Apply", 0, false);
  b.foreColor = 1;
  Show({b});
  EXPECT_EQ(Span(2, 2, 10), Glyphs("┌────────┐"));
  // Opposite corners have the same colour, the button's own foreColor 1, so there is no light and
  // dark side.
  EXPECT_EQ(CellAt(2, 2).attr, MakeAttr(1, 7));
  EXPECT_EQ(CellAt(11, 4).attr, MakeAttr(1, 7));
}

TEST_F(ButtonLabelTest, TheDefaultButtonIsMarkedWhileNoButtonHasTheFocus) {
  ControlLayout ok = ButtonLayout("cmdOK", 1, 6, 10, "OK", 1);
  ok.isDefault = true;
  // The picture box has tabIndex 0 and takes the first focus, which leaves both buttons without
  // it.
  ui::Form& f = Show({{.kind = ControlKind::PictureBox, .name = "pctArea", .left = 1, .top = 0,
                       .width = 10, .height = 5, .tabIndex = 0, .tabStop = true},
                      ok, ButtonLayout("cmdOther", 12, 6, 10, "Other", 2)});
  EXPECT_EQ(Span(2, 7, 10), Glyphs("╔════════╗"));
  f.Find("cmdOther").SetFocus();
  rt.Redraw();
  // Once another button has the focus the double frame belongs to that one, and the default button
  // goes back to a single frame.
  EXPECT_EQ(Span(2, 7, 10), Glyphs("┌────────┐"));
  EXPECT_EQ(Span(13, 7, 10), Glyphs("╔════════╗"));
}

TEST_F(ButtonLabelTest, APressedButtonLooksSunkenUntilThePointerLeaves) {
  Show({ButtonLayout("cmdApply", 1, 1, 10, "Apply", 0, false)});
  using Kind = term::MouseEvent::Kind;
  vt.Mouse({Kind::Press, 1, 5, 3});
  vt.Checkpoint([&] {
    // The two edge colours change places: the top-left corner is now dark and the bottom-right one
    // light.
    EXPECT_EQ(CellAt(2, 2).attr, MakeAttr(0, 7)) << "lit from below while pressed";
    EXPECT_EQ(CellAt(11, 4).attr, MakeAttr(15, 7));
    EXPECT_EQ(Span(3, 3, 8), "  Apply ") << "the caption moves with the face";
  });
  // The button is still held here; leaving its cells is enough to raise it again.
  vt.Mouse({Kind::Drag, 1, 30, 10});
  vt.Checkpoint([&] { EXPECT_EQ(CellAt(2, 2).attr, MakeAttr(15, 7)); });
  vt.Mouse({Kind::Release, 1, 30, 10});
  // The hide has to be queued before the modal Show, which runs the script and returns once the
  // form is hidden.
  HideWhenReached(rt.Touch("frmLook"));
  rt.Touch("frmLook").Show(true);
}

TEST_F(ButtonLabelTest, AButtonTooLowForAFrameKeepsItsBracketsOnTheCaptionRow) {
  for (int height : {1, 2}) {
    SCOPED_TRACE(height);
    // A terminal and runtime of their own let each height register its own frmLook.
    term::VirtualTerminal terminal;
    ui::Runtime runtime(terminal, terminal);
    ControlLayout go = ButtonLayout("cmdGo", 1, 1, 8, "Go", 0, false);
    go.height = height;
    const ui::FormLayout layout{.name = "frmLook", .caption = "", .tag = "", .left = 0, .top = 0,
                            .width = 20, .height = 6, .controls = {go}};
    const ui::FormHandlers handlers;
    runtime.Register(layout, handlers);
    runtime.Touch("frmLook").Show();
    runtime.Redraw();
    int captionRow = -1;
    // With two rows the test doesn't lay down which one holds the caption; it looks for it and
    // then checks the brackets there.
    for (int y = 2; y < 2 + height; ++y) {
      if (terminal.Row(y).substr(2, 8).find("Go") != std::string::npos) captionRow = y;
    }
    // Stops here if the caption wasn't found, since -1 is no row to read.
    ASSERT_GE(captionRow, 0);
    EXPECT_EQ(terminal.Row(captionRow).substr(2, 8), "[  Go  ]");
  }
}

TEST_F(ButtonLabelTest, LabelsAlignTheirCaptionWithOrWithoutABorder) {
  struct Case {
    Alignment alignment;
    bool border;
    // A null pointer ends the rows. Labels without a border are one row high, those with one are
    // three.
    const char* rows[3];
  } cases[] = {
      {Alignment::Left, false, {"Hi    ", nullptr, nullptr}},
      {Alignment::Right, false, {"    Hi", nullptr, nullptr}},
      {Alignment::Center, false, {"  Hi  ", nullptr, nullptr}},
      {Alignment::Left, true, {"┌────┐", "│Hi  │", "└────┘"}},
      {Alignment::Right, true, {"┌────┐", "│  Hi│", "└────┘"}},
      {Alignment::Center, true, {"┌────┐", "│ Hi │", "└────┘"}},
  };
  for (const Case& c : cases) {
    // Doubling the alignment and adding the border gives each case a number of its own in a
    // failure message.
    SCOPED_TRACE(static_cast<int>(c.alignment) * 2 + c.border);
    term::VirtualTerminal terminal;
    ui::Runtime runtime(terminal, terminal);
    const ui::FormLayout layout{.name = "frmLook", .caption = "", .tag = "", .left = 0, .top = 0,
                            .width = 20, .height = 6,
                            .controls = {LabelLayout("lblHi", 1, 1, 6, c.border ? 3 : 1, "Hi",
                                                   c.alignment, c.border)}};
    const ui::FormHandlers handlers;
    runtime.Register(layout, handlers);
    runtime.Touch("frmLook").Show();
    runtime.Redraw();
    // A border takes one cell on each side, so six columns leave four for the text: centred, "Hi"
    // has one space left and right.
    for (int row = 0; row < 3 && c.rows[row]; ++row) {
      EXPECT_EQ(terminal.Row(2 + row).substr(2, 6), Glyphs(c.rows[row]));
    }
  }
}

TEST_F(ButtonLabelTest, LongLabelCaptionsBreakIntoLinesOverTheHeight) {
  ControlLayout off = LabelLayout("lblOff", 20, 0, 10, 1, "&Off");
  off.enabled = false;
  // Ten columns hold "The quick" and then "brown fox"; "jumps" would need a third row, and the
  // label has two.
  Show({LabelLayout("lblWords", 1, 0, 10, 2, "The quick &brown fox jumps"),
        LabelLayout("lblLong", 1, 3, 5, 3, "abcdefghijkl", Alignment::Right),
        LabelLayout("lblCentre", 1, 7, 11, 2, "one two three", Alignment::Center), off,
        LabelLayout("lblTail", 20, 3, 5, 1, "123456789012", Alignment::Right),
        LabelLayout("lblHead", 20, 5, 5, 1, "123456789012")});
  EXPECT_EQ(Span(2, 1, 10), "The quick ");
  EXPECT_EQ(Span(2, 2, 10), "brown fox ") << "what does not fit the height is not shown";
  EXPECT_EQ(Span(2, 3, 10), std::string(10, ' '));
  EXPECT_EQ(CellAt(2, 2).attr, MakeAttr(15, 7)) << "the access key on the second line";
  EXPECT_EQ(CellAt(3, 2).attr, MakeAttr(0, 7));
  EXPECT_EQ(Span(2, 4, 5), "abcde");
  // A word longer than the row is cut at the width: twelve letters in rows of five give 5, 5 and
  // 2.
  EXPECT_EQ(Span(2, 5, 5), "fghij");
  EXPECT_EQ(Span(2, 6, 5), "   kl");
  // The seven characters of "one two" leave four of eleven columns, two on each side; "three"
  // leaves six, three on each side.
  EXPECT_EQ(Span(2, 8, 11), "  one two  ");
  EXPECT_EQ(Span(2, 9, 11), "   three   ");
  EXPECT_EQ(Span(21, 4, 5), "89012") << "a right-aligned row keeps the end of its text";
  EXPECT_EQ(Span(21, 6, 5), "12345");
  EXPECT_EQ(CellAt(21, 1).ch, 'O');
  EXPECT_EQ(CellAt(21, 1).attr, MakeAttr(8, 7)) << "a disabled label is grey, access key too";
}

// Text added to a label's caption shows as if the caption had been set whole; a right-
// aligned row shows the end of it, with the access key where it is in view.
TEST_F(ButtonLabelTest, TextAppendedToALabelShowsAsASetCaption) {
  // Both labels have the same size and alignment and differ only in how they get their text, so
  // their rows must match.
  ui::Form& f = Show({LabelLayout("lblGrown", 1, 0, 5, 1, "", Alignment::Right),
                      LabelLayout("lblSet", 1, 2, 5, 1, "", Alignment::Right)});
  auto& grown = f.Get<ui::Label>("lblGrown");
  auto& set = f.Get<ui::Label>("lblSet");
  // The pieces add up. After "12" a lone & is shown as text; "3" turns it into the mark of an
  // access key at column 4. "45" moves that key to column 2, and "6789" pushes it out of view.
  const struct {
    std::string piece;
    const char* shown;
    int key;  // the column of the access key in the row (-1: none)
  } steps[] = {
      {"12", "   12", -1}, {"&", "  12&", -1},    {"3", "  123", 4},
      {"45", "12345", 2},  {"6789", "56789", -1}, {"&&", "6789&", -1},
      {"&x", "789&x", -1},  // only the first mark counts
      {std::string(100000, '7'), "77777", -1},    {"&y", "7777y", -1},
  };
  std::string caption;
  for (const auto& step : steps) {
    caption += step.piece;
    grown.AppendToCaption(step.piece);
    // Sets the whole text gathered so far, as the yardstick for the label that was given the piece
    // alone.
    set.SetCaption(caption);
    rt.Redraw();
    EXPECT_EQ(grown.Caption(), caption);
    EXPECT_EQ(Span(2, 1, 5), step.shown) << step.piece;
    EXPECT_EQ(Span(2, 3, 5), step.shown) << step.piece;
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(CellAt(2 + x, 1).attr, MakeAttr(x == step.key ? 15 : 0, 7)) << step.piece << " " << x;
      // The first row is checked against the table and the second against the first, so the
      // colours of both labels are covered.
      EXPECT_EQ(CellAt(2 + x, 3).attr, CellAt(2 + x, 1).attr) << step.piece << " " << x;
    }
  }
}

// In UTF-8 text a label lines up, cuts and marks its caption by columns.
TEST_F(ButtonLabelTest, Utf8CaptionsAreLaidOutByColumns) {
  // The encoding is set before the form is drawn, so that the captions' bytes are read as
  // characters.
  rt.SetTextEncoding(lang::Encoding::Utf8);
  Show({LabelLayout("lblRight", 1, 0, 5, 2, "\u00e9t\u00e9 caf\u00e9", Alignment::Right),
        LabelLayout("lblTail", 10, 0, 5, 1, "x\u4e2d\u6587\u4e2d", Alignment::Right),
        LabelLayout("lblKey", 20, 0, 5, 1, "\u00e9&x")});
  // "  été" and " café": right-aligned by the columns they take.
  EXPECT_EQ(CellAt(3, 1).wide, 0u);
  // The 't' is read from ch but the accented letter from wide, which is 0 in the blank cell before
  // it.
  EXPECT_EQ(CellAt(4, 1).wide, U'\u00e9');
  EXPECT_EQ(CellAt(5, 1).ch, 't');
  EXPECT_EQ(CellAt(6, 1).wide, U'\u00e9');
  EXPECT_EQ(CellAt(3, 2).ch, 'c');
  EXPECT_EQ(CellAt(6, 2).wide, U'\u00e9');
  // The end that fits five columns: the two last wide characters, never half of one.
  EXPECT_EQ(CellAt(11, 1).wide, 0u);
  // The caption takes 1 + 2 + 2 + 2 = 7 columns. Two wide characters fill four of the five, and
  // the column left over stays blank.
  EXPECT_EQ(CellAt(12, 1).wide, U'\u6587');
  EXPECT_TRUE(CellAt(13, 1).trailing);
  EXPECT_EQ(CellAt(14, 1).wide, U'\u4e2d');
  EXPECT_TRUE(CellAt(15, 1).trailing);
  // The access key stands in the second column, after one character of two bytes.
  EXPECT_EQ(CellAt(21, 1).wide, U'\u00e9');
  EXPECT_EQ(CellAt(22, 1).ch, 'x');
  EXPECT_EQ(CellAt(22, 1).attr, MakeAttr(15, 7));
  EXPECT_EQ(CellAt(23, 1).attr, MakeAttr(0, 7));
}

}  // namespace
}  // namespace qx::test
