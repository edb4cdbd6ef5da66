/*
 * Checks how a picture box stores printed text, draws it and reports mouse and keyboard events.
 * Printing changes an image of cells kept by the box, and drawing combines that image with the
 * current BackColor, so some tests read the image directly while others look at the terminal.
 * Those that need the screen or events queue input and checkpoints first and then call Run, which
 * plays them in order. A property changed inside one checkpoint is checked in a later one, with a
 * key between them.
 */
#include "platform/ui/picturebox.h"

#include <string>
#include <vector>

#include "platform/ui/controls_fixture.h"

namespace qx::test {
namespace {

using ui::ControlKind;
using ui::PictureBox;

// A plain box of 12 by 5 cells, and a framed one (12 by 6 inside) holding a button.
const ui::ControlLayout kBox{.kind = ControlKind::PictureBox,
                           .name = "pctBox",
                           .left = 1,
                           .top = 1,
                           .width = 12,
                           .height = 5,
                           .backColor = 7,
                           .foreColor = 1,
                           .tabIndex = 0,
                           .tabStop = true,
                           .autoRedraw = true};
const ui::ControlLayout kFramed{.kind = ControlKind::PictureBox,
                              .name = "pctFramed",
                              .left = 20,
                              .top = 1,
                              .width = 14,
                              .height = 8,
                              .tabIndex = 1,
                              .tabStop = true,
                              .border = true};
// Its position counts from the inside corner of the container, so (0, 0) is cell (1, 1) of the
// framed box, and the button covers columns 1 to 6 and rows 1 to 3 there.
const ui::ControlLayout kInside{.kind = ControlKind::Button,
                              .name = "cmdInside",
                              .left = 0,
                              .top = 0,
                              .width = 6,
                              .height = 3,
                              .caption = "Go",
                              .tabIndex = 2,
                              .container = "pctFramed"};

// Every test starts with the three controls above, each recording its events. The colours of kBox,
// 1 on 7, are the attributes expected wherever a test has not changed them.
class PictureBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    for (const auto& layout : {kBox, kFramed, kInside}) {
      Add(layout);
      Record(std::string(layout.name));
    }
  }
  PictureBox& Box() { return Get<PictureBox>("pctBox"); }
  // Fills every row of the box with dots.
  void Dots(PictureBox& box) {
    // Cls also takes the print position back to the top left. Without that a box left at row 7 by
    // an earlier case would get its dots below the image.
    box.Cls();
    for (int row = 0; row < box.ClientHeight(); ++row) {
      box.PrintLine(std::string(static_cast<size_t>(box.ClientWidth()), '.'));
    }
  }
  // Reads the stored image, not the screen, so it needs no drawing and is current right after a
  // print.
  std::vector<std::string> Rows(const PictureBox& box) const {
    std::vector<std::string> rows;
    for (int y = 0; y < box.Image().Height(); ++y) rows.push_back(box.Image().RowText(y));
    return rows;
  }
};

TEST_F(PictureBoxTest, PrintLineWritesFromThePrintPositionAndMovesToTheNextRow) {
  // One print sequence over a box full of dots. Text is cut to columns 0 to 11: "abcd" at column
  // 10 leaves "ab", and at column -2 it leaves "cd". Only the first line uses the given column,
  // since each PrintLine ends by going to column 0 of the next row.
  struct Case {
    const char* what;
    int row, column;
    std::vector<std::string> lines;
    std::vector<std::string> image;
    // The starting row plus the number of lines printed, even past the bottom: three lines from
    // row 4 end at row 7, although the box has only 5 rows.
    int rowAfter;
  };
  const std::string dots(12, '.');
  const std::vector<Case> cases = {
      {"the rest of the row stays", 1, 3, {"ab"}, {dots, "...ab.......", dots, dots, dots}, 2},
      {"clipped at the right edge", 0, 10, {"abcd"}, {"..........ab", dots, dots, dots, dots}, 1},
      {"the next line starts in column 0",
       3,
       5,
       {"A", "B"},
       {dots, dots, dots, ".....A......", "B..........."},
       5},
      {"rows below the box are not kept, nothing scrolls",
       4,
       0,
       {"last", "gone", "gone"},
       {dots, dots, dots, dots, "last........"},
       7},
      {"an empty text only moves", 2, 4, {""}, {dots, dots, dots, dots, dots}, 3},
      {"left of the box is cut off", 0, -2, {"abcd"}, {"cd..........", dots, dots, dots, dots}, 1},
  };
  PictureBox& box = Box();
  for (const Case& c : cases) {
    Dots(box);
    box.SetPrintRow(c.row);
    box.SetPrintColumn(c.column);
    // An empty text still goes through PrintLine and moves the position, but it overwrites no
    // dots.
    for (const auto& line : c.lines) box.PrintLine(line);
    EXPECT_EQ(Rows(box), c.image) << c.what;
    EXPECT_EQ(box.PrintRow(), c.rowAfter) << c.what;
    EXPECT_EQ(box.PrintColumn(), 0) << c.what;
  }
}

TEST_F(PictureBoxTest, TheRuntimePrintsIntoItsTargetAndTheScreenShowsTheImage) {
  PictureBox& box = Box();
  rt.PrintTarget(box);
  rt.PrintLine("Hello");
  box.SetForeColor(4);
  box.SetPrintRow(0);
  box.SetPrintColumn(1);
  rt.PrintLine("EL");
  vt.Checkpoint([&] {
    // Each cell keeps the ForeColor it was printed in: "EL" in 4 replaces columns 1 and 2 of
    // "Hello", which was printed in 1.
    const std::vector<int> fore = {1, 4, 4, 1, 1};
    for (int x = 0; x < 5; ++x) {
      const screen::Cell& c = Cell(At(kBox, x, 0));
      EXPECT_EQ(c.ch, static_cast<unsigned char>("HELlo"[x])) << x;
      EXPECT_EQ(c.attr, screen::MakeAttr(fore[static_cast<size_t>(x)], kBox.backColor)) << x;
    }
    // Nothing was printed in this cell, so it keeps foreground 1 although ForeColor is 4 by now.
    EXPECT_EQ(Cell(At(kBox, 5, 0)).attr, screen::MakeAttr(1, kBox.backColor));
    box.SetBackColor(2);
  });
  // A new BackColor shows under what was printed, which stays.
  vt.Key(term::key::F1).Checkpoint([&] {
    EXPECT_EQ(vt.Row(At(kBox, 0, 0).y).substr(static_cast<size_t>(At(kBox, 0, 0).x), 5), "HELlo");
    EXPECT_EQ(Cell(At(kBox, 1, 0)).attr, screen::MakeAttr(4, 2));
    EXPECT_EQ(Cell(At(kBox, 8, 3)).attr, screen::MakeAttr(1, 2));
  });
  Run();
}

TEST_F(PictureBoxTest, TextPrintedOpaqueKeepsItsBackground) {
  PictureBox& box = Box();
  rt.PrintTarget(box);
  rt.PrintLine("plain");
  // Opaque printing stores the BackColor of the moment with the cell, so "LA" keeps 7 on 1 after
  // the box goes back to 7. Transparent text stores no background and takes the box's own at each
  // draw.
  box.SetFontTransparent(false);
  box.SetBackColor(1);
  box.SetForeColor(7);
  box.SetPrintRow(0);
  box.SetPrintColumn(1);
  rt.PrintLine("LA");
  box.SetFontTransparent(true);
  box.SetBackColor(7);
  box.SetForeColor(1);
  box.SetPrintColumn(4);
  box.SetPrintRow(0);
  rt.PrintLine("N");
  vt.Checkpoint([&] {
    EXPECT_EQ(Cell(At(kBox, 0, 0)).attr, screen::MakeAttr(1, 7));
    EXPECT_EQ(Cell(At(kBox, 1, 0)).attr, screen::MakeAttr(7, 1)) << "printed opaque";
    EXPECT_EQ(Cell(At(kBox, 2, 0)).attr, screen::MakeAttr(7, 1));
    EXPECT_EQ(Cell(At(kBox, 4, 0)).attr, screen::MakeAttr(1, 7)) << "printed over, transparent again";
    box.SetBackColor(2);
  });
  vt.Key(term::key::F1).Checkpoint([&] {
    EXPECT_EQ(Cell(At(kBox, 1, 0)).attr, screen::MakeAttr(7, 1)) << "a new BackColor does not show under it";
    EXPECT_EQ(Cell(At(kBox, 0, 0)).attr, screen::MakeAttr(1, 2));
    // Cls drops the stored backgrounds together with the text, so the opaque cell follows
    // BackColor 2 in the next checkpoint.
    box.Cls();
  });
  vt.Key(term::key::F1).Checkpoint([&] {
    EXPECT_EQ(Cell(At(kBox, 1, 0)).attr, screen::MakeAttr(1, 2)) << "cleared";
  });
  Run();
}

TEST_F(PictureBoxTest, TransparentTextShowsTheBackColorOfEachDrawWhateverItWasPrintedOn) {
  PictureBox& box = Box();
  box.SetBackColor(2);
  // The prints go to successive rows: "on 2" to row 0, "on 3" to row 1, "kept" to row 2 and "on 5"
  // to row 3. Only "kept" is opaque, so only row 2 still shows 3 at the end.
  box.PrintLine("on 2");
  box.SetBackColor(7);
  vt.Checkpoint([&] {
    EXPECT_EQ(Cell(At(kBox, 0, 0)).attr, screen::MakeAttr(1, 7)) << "printed on 2, drawn on 7";
    EXPECT_EQ(Cell(At(kBox, 8, 4)).attr, screen::MakeAttr(1, 7));
    box.SetBackColor(3);
    box.PrintLine("on 3");
    box.SetFontTransparent(false);
    box.PrintLine("kept");
    box.SetFontTransparent(true);
    box.SetBackColor(5);
    // Wider while on 5: the new cells take the background of the draw as well.
    box.SetWidth(kBox.width + 2);
    box.PrintLine("on 5");
    box.SetBackColor(7);
  });
  vt.Key(term::key::F1).Checkpoint([&] {
    for (int row : {0, 1, 3}) EXPECT_EQ(Cell(At(kBox, 0, row)).attr, screen::MakeAttr(1, 7)) << row;
    EXPECT_EQ(Cell(At(kBox, 0, 2)).attr, screen::MakeAttr(1, 3)) << "printed opaque on 3";
    // The box is now 14 columns wide, so this is its last one. It ends at client column 14, short
    // of the framed box at column 20, and nothing covers the cell.
    EXPECT_EQ(Cell(At(kBox, kBox.width + 1, 0)).attr, screen::MakeAttr(1, 7)) << "a new cell";
    EXPECT_EQ(vt.Row(At(kBox, 0, 2).y).substr(static_cast<size_t>(At(kBox, 0, 2).x), 4), "kept");
  });
  Run();
}

TEST_F(PictureBoxTest, TheImageFollowsTheSizeKeepingWhatStillFits) {
  PictureBox& box = Box();
  Dots(box);
  box.Move(kBox.left, kBox.top, 6, 2);
  EXPECT_EQ(Rows(box), (std::vector<std::string>{"......", "......"}));
  box.SetWidth(8);
  box.SetHeight(3);
  // Growing again brings back blanks, not the dots that shrinking to 6 by 2 cut off.
  EXPECT_EQ(Rows(box), (std::vector<std::string>{"......  ", "......  ", "        "}));
}

TEST_F(PictureBoxTest, ABorderFramesTheBoxAndItsChildrenLieInside) {
  auto& framed = Get<PictureBox>("pctFramed");
  EXPECT_EQ(framed.ClientWidth(), kFramed.width - 2);
  EXPECT_EQ(framed.ClientHeight(), kFramed.height - 2);
  vt.Checkpoint([&] {
    EXPECT_EQ(Cell(At(kFramed, 0, 0)).ch, screen::glyph::kTopLeft);
    EXPECT_EQ(Cell(At(kFramed, kFramed.width - 1, kFramed.height - 1)).ch,
              screen::glyph::kBottomRight);
    const auto caption = vt.Find("Go");
    ASSERT_TRUE(caption.has_value());
    // The child's own (0, 0) is the cell just inside the border, and the caption has to lie within
    // its 6 by 3 cells counted from there.
    const screen::Point inside = At(kFramed, 1, 1);
    EXPECT_GE(caption->x, inside.x);
    EXPECT_LT(caption->x, inside.x + kInside.width);
    EXPECT_GE(caption->y, inside.y);
    EXPECT_LT(caption->y, inside.y + kInside.height);
  });
  Run();
}

TEST_F(PictureBoxTest, ABoxPartlyOutsideTheClientAreaShowsTheImageFromWhereItIsCut) {
  PictureBox& box = Box();
  // Three columns and a row of the box lie beyond the client area's top left corner.
  box.Move(-3, -1, kBox.width, kBox.height);
  box.Cls();
  // Every PrintLine moves on to row 2, so the row is set to 1 again before each of the three
  // pieces. Together they form "abcDEfg" in one row.
  box.SetPrintRow(1);
  box.PrintLine("abc");
  box.SetFontTransparent(false);
  box.SetBackColor(4);
  box.SetPrintRow(1);
  box.SetPrintColumn(3);
  box.PrintLine("DE");
  box.SetFontTransparent(true);
  box.SetBackColor(7);
  box.SetPrintRow(1);
  box.SetPrintColumn(5);
  box.PrintLine("fg");
  vt.Checkpoint([&] {
    const int x = kLeft + 1, y = kTop + 1;  // the client area's top left cell
    // With the box at (-3, -1), its column 3 and row 1 land on the first client cell. "abc" is cut
    // away and "DEfg" shows, followed by blanks.
    EXPECT_EQ(vt.Row(y).substr(static_cast<size_t>(x), 6), "DEfg  ");
    EXPECT_EQ(Cell({x, y}).attr, screen::MakeAttr(1, 4)) << "opaque";
    EXPECT_EQ(Cell({x + 2, y}).attr, screen::MakeAttr(1, 7)) << "transparent";
    EXPECT_EQ(Cell({x - 1, y}).ch, screen::glyph::kVertical) << "the frame stays";
    EXPECT_EQ(vt.Row(y - 1).substr(static_cast<size_t>(x), 6), std::string(6, '\xC4')) << "the frame stays";
  });
  Run();
}

TEST_F(PictureBoxTest, AFramedBoxWithNoRoomForItsFrameShowsItsBackground) {
  auto& framed = Get<PictureBox>("pctFramed");
  framed.SetBackColor(4);
  // A frame needs two columns and the box has one, so neither frame nor child is expected, just
  // blanks in BackColor over all three rows.
  framed.Move(kFramed.left, kFramed.top, 1, 3);
  vt.Checkpoint([&] {
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(Cell(At(kFramed, 0, y)).ch, ' ') << y;
      EXPECT_EQ(screen::BackOf(Cell(At(kFramed, 0, y)).attr), 4) << y;
    }
  });
  Run();
}

TEST_F(PictureBoxTest, MouseUpReportsTheCellFromTheInsideCorner) {
  Load();
  // The events are expected relative to the inside corner: cell (9, 4) of the framed box reports 8
  // 3, one less each way for the border, while the plain box reports its cells unchanged. Border
  // cells report nothing, and a click on the child goes to the child.
  struct Step {
    const char* what;
    screen::Point at;
    int button;
    std::vector<std::string> events;
  };
  const std::vector<Step> steps = {
      {"plain box corner", At(kBox, 0, 0), 1, {"pctBox_MouseUp 1 0 0"}},
      {"plain box", At(kBox, 7, 4), 1, {"pctBox_MouseUp 1 7 4"}},
      {"inside the border", At(kFramed, 9, 4), 1, {"pctFramed_MouseUp 1 8 3"}},
      {"right button", At(kFramed, 9, 6), 2, {"pctFramed_MouseUp 2 8 5"}},
      {"on the border", At(kFramed, 0, 3), 1, {}},
      {"on the child", At(kFramed, 3, 2), 1, {"cmdInside_Click"}},
  };
  for (const Step& s : steps) {
    // The lambda runs during Run, after this loop has ended, so it takes its own copy of the step.
    // Clearing the log lets the next step see only its own events.
    vt.Click(s.at.x, s.at.y, s.button).Checkpoint([&, s] {
      EXPECT_EQ(events, s.events) << s.what;
      events.clear();
    });
  }
  // A press in the box released outside it reports nothing.
  const screen::Point in = At(kBox, 2, 2), out = At(kBox, 20, 2);
  vt.Drag(in.x, in.y, out.x, out.y).Checkpoint([&] { EXPECT_TRUE(events.empty()); });
  Run();
  // These are still the coordinates of the last MouseUp delivered, the right button's 8 5. The
  // later steps and the drag reported none.
  EXPECT_FLOAT_EQ(mouseX, 8.0f);
  EXPECT_FLOAT_EQ(mouseY, 5.0f);
}

TEST_F(PictureBoxTest, KeysReachTheHandlersOfTheFocusedBox) {
  Load();
  // The box has tab index 0 and gets the keys without a click. KeyPress carries the character, 97
  // for a, while KeyUp carries the key code, 65, and the shift state. PageDown and Home give no
  // KeyPress, and Ctrl shows as 2.
  vt.Char('a').Key(term::key::PageDown).Key(term::key::Home, term::shift::Ctrl).Checkpoint([&] {
    EXPECT_EQ(events, (std::vector<std::string>{"pctBox_KeyPress 97", "pctBox_KeyUp 65 0",
                                                "pctBox_KeyUp 34 0", "pctBox_KeyUp 36 2"}));
  });
  Run();
}

}  // namespace
}  // namespace qx::test
