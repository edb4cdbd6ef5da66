/*
 * Drives scroll bars by property calls, mouse and keys, and checks the value, the change events
 * and the drawn cells. Property calls outside checkpoints act at once. Tests of input first queue
 * clicks, keys and checkpoints on vt, and Run() plays that script in order at the end, so each
 * checkpoint sees what the earlier steps left behind. Bars attached to the form's frame have a
 * fixture of their own, derived from the first.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls_fixture.h"

namespace qx::test {
namespace {

using lang::ErrorCode;
using ui::ControlKind;
using ui::ScrollBar;
namespace glyph = screen::glyph;

// Ten cells: an arrow at each end and a track of eight between them. With Max 70 each
// track cell stands for ten.
const ui::ControlLayout kVertical{.kind = ControlKind::VScrollBar,
                                .name = "vscTest",
                                .left = 40,
                                .top = 1,
                                .width = 1,
                                .height = 10,
                                .tabIndex = 0,
                                .tabStop = true,
                                .min = 0,
                                .max = 70,
                                .value = 0,
                                .smallChange = 1,
                                .largeChange = 10};
// Twelve cells with the track on cells 1 to 10. From 0, steps of 2 do not land on Max: 4 + 2 is
// cut to 5.
const ui::ControlLayout kHorizontal{.kind = ControlKind::HScrollBar,
                                  .name = "hscTest",
                                  .left = 1,
                                  .top = 15,
                                  .width = 12,
                                  .height = 1,
                                  .tabIndex = 1,
                                  .tabStop = true,
                                  .min = -5,
                                  .max = 5,
                                  .value = 0,
                                  .smallChange = 2,
                                  .largeChange = 4};

// Accepts the square of a focused bar as well as the block of an unfocused one, so callers need
// not know where the focus is.
bool IsThumb(unsigned char ch) { return ch == glyph::kFullBlock || ch == glyph::kSmallSquare; }

class ScrollBarTest : public ControlsTest {
 protected:
  // Record comes before the caller touches the bar, so its change events land in events, where
  // Changes() counts them.
  ScrollBar& Bar(const ui::ControlLayout& layout) {
    Add(layout);
    Record(std::string(layout.name));
    return Get<ScrollBar>(std::string(layout.name).c_str());
  }
  int Changes() const {
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [](const std::string& e) { return e.ends_with("_Change"); }));
  }
};

TEST_F(ScrollBarTest, ValueStaysInRangeAndChangeFiresOnlyWhenItMoves) {
  // An empty error means the call must succeed. A refused call is checked too: it has to leave the
  // value at 50 and fire nothing.
  struct Case {
    const char* what;
    std::function<void(ScrollBar&)> change;
    int value, changes;
    std::optional<ErrorCode> error;
  };
  // Each case starts from 0..100 with the value at 50. Moving a bound across the value is no error
  // but drags the value along and fires once: Max 30 gives 30, Min 80 gives 80. With Min 200 above
  // Max 100, Max wins and the value is 100.
  const std::vector<Case> cases = {
      {"same value", [](ScrollBar& b) { b.SetValue(50); }, 50, 0, {}},
      {"other value", [](ScrollBar& b) { b.SetValue(70); }, 70, 1, {}},
      {"Max itself", [](ScrollBar& b) { b.SetValue(100); }, 100, 1, {}},
      {"above Max", [](ScrollBar& b) { b.SetValue(101); }, 50, 0, ErrorCode::InvalidPropertyValue},
      {"below Min", [](ScrollBar& b) { b.SetValue(-1); }, 50, 0, ErrorCode::InvalidPropertyValue},
      {"Max below Value", [](ScrollBar& b) { b.SetMax(30); }, 30, 1, {}},
      {"Max above Value", [](ScrollBar& b) { b.SetMax(60); }, 50, 0, {}},
      {"Min above Value", [](ScrollBar& b) { b.SetMin(80); }, 80, 1, {}},
      {"Min below Value", [](ScrollBar& b) { b.SetMin(10); }, 50, 0, {}},
      {"Min above Max", [](ScrollBar& b) { b.SetMin(200); }, 100, 1, {}},
  };
  ScrollBar& bar = Bar(kVertical);
  for (const Case& c : cases) {
    // The bounds go back before the value: after the case that leaves Max at 30, setting 50 first
    // would be refused.
    bar.SetMin(0);
    bar.SetMax(100);
    bar.SetValue(50);
    // The resets can fire a change themselves, as when 70 goes back to 50.
    events.clear();
    EXPECT_EQ(ErrorOf([&] { c.change(bar); }), c.error) << c.what;
    EXPECT_EQ(bar.Value(), c.value) << c.what;
    EXPECT_EQ(Changes(), c.changes) << c.what;
  }
}

TEST_F(ScrollBarTest, StepsMustBePositive) {
  ScrollBar& bar = Bar(kVertical);
  for (int bad : {0, -1}) {
    EXPECT_EQ(ErrorOf([&] { bar.SetSmallChange(bad); }), ErrorCode::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { bar.SetLargeChange(bad); }), ErrorCode::InvalidPropertyValue);
  }
  bar.SetLargeChange(20);
  EXPECT_EQ(bar.LargeChange(), 20);
  // Still the layout's 1, so neither the refused values nor the new LargeChange touched it.
  EXPECT_EQ(bar.SmallChange(), kVertical.smallChange);
}

TEST_F(ScrollBarTest, ArrowsTrackAndThumbMoveTheValueByMouse) {
  ScrollBar& bar = Bar(kVertical);
  const auto cell = [](int i) { return At(kVertical, 0, i); };
  // Steps carry on from each other, starting at 0. A click on the track moves by LargeChange
  // towards the click and does not jump there: cell 5 gives 10, not 40. A drag follows the
  // pointer: dropping on cell 8 gives (8 - 1) * 10 = 70, and dropping beyond the track keeps 70
  // without an event.
  struct Step {
    const char* what;
    std::function<void()> input;
    int value, changes;
  };
  // The thumb stands on cell 1 + Value / 10.
  const std::vector<Step> steps = {
      {"down arrow", [&] { vt.Click(cell(9).x, cell(9).y); }, 1, 1},
      {"up arrow", [&] { vt.Click(cell(0).x, cell(0).y); }, 0, 1},
      {"up arrow at Min", [&] { vt.Click(cell(0).x, cell(0).y); }, 0, 0},
      {"track below the thumb", [&] { vt.Click(cell(5).x, cell(5).y); }, 10, 1},
      {"thumb to the end", [&] { vt.Drag(cell(2).x, cell(2).y, cell(8).x, cell(8).y); }, 70, 1},
      {"thumb past the track", [&] { vt.Drag(cell(8).x, cell(8).y, cell(9).x, cell(12).y); }, 70,
       0},
      {"thumb back", [&] { vt.Drag(cell(8).x, cell(8).y, cell(4).x, cell(4).y); }, 30, 1},
      {"track above the thumb", [&] { vt.Click(cell(1).x, cell(1).y); }, 20, 1},
  };
  for (const Step& s : steps) {
    s.input();
    // The loop only builds the script, so each checkpoint holds its own copy of the step. Clearing
    // events last makes the next count cover one input alone.
    vt.Checkpoint([&, s] {
      EXPECT_EQ(bar.Value(), s.value) << s.what;
      EXPECT_EQ(Changes(), s.changes) << s.what;
      EXPECT_TRUE(IsThumb(Cell(cell(1 + s.value / 10)).ch)) << s.what;
      events.clear();
    });
  }
  Run();
}

TEST_F(ScrollBarTest, KeysMoveAFocusedBar) {
  Add(kVertical);
  ScrollBar& bar = Bar(kHorizontal);
  // Each value follows from the one before: 0, 2, 4, then 5 because 6 is past Max, then 3, -1 and
  // -5, where Up has no effect. Up and Down work although the bar is horizontal.
  struct Step {
    int key, value;
  };
  // SmallChange 2, LargeChange 4, range -5..5.
  const std::vector<Step> steps = {
      {term::key::Right, 2}, {term::key::Down, 4},      {term::key::Right, 5},
      {term::key::Left, 3},  {term::key::PageUp, -1},   {term::key::PageUp, -5},
      {term::key::Up, -5},   {term::key::PageDown, -1}, {term::key::End, 5},
      {term::key::Home, -5},
  };
  vt.Checkpoint([&] { bar.SetFocus(); });
  for (const Step& s : steps) {
    vt.Key(s.key).Checkpoint([&, s] { EXPECT_EQ(bar.Value(), s.value) << "key " << s.key; });
  }
  // The focused bar shows a square thumb, the other one a block.
  vt.Checkpoint([&] {
    // Both bars stand at Min by now, -5 and 0, so each thumb is on cell 1.
    EXPECT_EQ(Cell(At(kHorizontal, 1, 0)).ch, glyph::kSmallSquare);
    EXPECT_EQ(Cell(At(kVertical, 0, 1)).ch, glyph::kFullBlock);
  });
  Run();
}

TEST_F(ScrollBarTest, DrawnWithArrowsTrackAndThumbInTheScrollBarColours) {
  rt.SetAppearance(ui::Setting::ScrollBarBackColor, 3);
  rt.SetAppearance(ui::Setting::ScrollBarForeColor, 1);
  ui::ControlLayout layout = kHorizontal;
  // Keeps the bar unfocused, hence the full block that check expects as the thumb.
  layout.tabStop = false;
  ScrollBar& bar = Bar(layout);
  // Takes the thumb's cell: 1 at Min and 10 at Max. The colours are compared on the track only,
  // foreground first.
  const auto check = [&](int thumb) {
    const int length = kHorizontal.width;
    EXPECT_EQ(Cell(At(kHorizontal, 0, 0)).ch, glyph::kLeftArrow);
    EXPECT_EQ(Cell(At(kHorizontal, length - 1, 0)).ch, glyph::kRightArrow);
    for (int i = 1; i < length - 1; ++i) {
      const screen::Cell& c = Cell(At(kHorizontal, i, 0));
      EXPECT_EQ(c.ch, i == thumb ? glyph::kFullBlock : glyph::kLightShade) << i;
      EXPECT_EQ(c.attr, screen::MakeAttr(1, 3)) << i;
    }
  };
  vt.Checkpoint([&] { bar.SetValue(kHorizontal.min); });
  vt.Key(term::key::F1).Checkpoint([&] {
    check(1);
    bar.SetValue(kHorizontal.max);
  });
  vt.Key(term::key::F1).Checkpoint([&] { check(kHorizontal.width - 2); });
  Run();
}

// Puts two attached bars and a free one on the form. The places and sizes given for the attached
// ones do not hold: the tests expect them on the right and bottom edges, as long as the client
// area.
class AttachedBarTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    Add({.kind = ControlKind::HScrollBar,
         .name = "hscFrame",
         .left = 5,
         .top = 30,
         .width = 3,
         .height = 1,
         .attached = true,
         .min = 1,
         .max = 100,
         .value = 1});
    Add({.kind = ControlKind::VScrollBar,
         .name = "vscFrame",
         .left = 70,
         .top = 2,
         .width = 1,
         .height = 4,
         .attached = true,
         .min = 1,
         .max = 100,
         .value = 1});
    Add(kVertical);
  }
  // The bars' ends on the screen for the form's current bounds.
  void ExpectOnFrame(const ui::Form& form) {
    // Each arrow is one cell in from a corner. For bounds 10, 3, 40, 12 right is 49 and bottom 14,
    // with the arrows at (49, 4), (49, 13), (11, 14) and (48, 14).
    const int right = form.Left() + form.Width() - 1, bottom = form.Top() + form.Height() - 1;
    EXPECT_EQ(Cell({right, form.Top() + 1}).ch, glyph::kUpArrow);
    EXPECT_EQ(Cell({right, bottom - 1}).ch, glyph::kDownArrow);
    EXPECT_EQ(Cell({form.Left() + 1, bottom}).ch, glyph::kLeftArrow);
    EXPECT_EQ(Cell({right - 1, bottom}).ch, glyph::kRightArrow);
  }
};

TEST_F(AttachedBarTest, GeometryOfAttachedBarsIsReadOnly) {
  ui::Form& form = Load();
  struct Case {
    const char* what;
    std::function<void(ScrollBar&)> set;
  };
  const std::vector<Case> cases = {
      {"Left", [](ScrollBar& b) { b.SetLeft(1); }},
      {"Top", [](ScrollBar& b) { b.SetTop(1); }},
      {"Width", [](ScrollBar& b) { b.SetWidth(1); }},
      {"Height", [](ScrollBar& b) { b.SetHeight(1); }},
      {"Move", [](ScrollBar& b) { b.Move(1, 1, 1, 1); }},
  };
  for (const char* name : {"vscFrame", "hscFrame"}) {
    auto& bar = form.Get<ScrollBar>(name);
    // Kept to show that a refused call has moved nothing either.
    const screen::Rect before{bar.Left(), bar.Top(), bar.Width(), bar.Height()};
    for (const Case& c : cases) {
      EXPECT_EQ(ErrorOf([&] { c.set(bar); }), ErrorCode::PropertyReadOnly) << name << " " << c.what;
    }
    EXPECT_EQ(bar.Left(), before.x);
    EXPECT_EQ(bar.Top(), before.y);
    EXPECT_EQ(bar.Width(), before.width);
    EXPECT_EQ(bar.Height(), before.height);
  }
  auto& free = form.Get<ScrollBar>("vscTest");
  EXPECT_EQ(ErrorOf([&] { free.SetTop(3); }), std::nullopt);
  EXPECT_EQ(free.Top(), 3);
}

TEST_F(AttachedBarTest, AttachedBarsFollowTheFrameWhenTheFormIsResized) {
  ui::Form& form = Load();
  const auto& vertical = form.Get<ScrollBar>("vscFrame");
  const auto& horizontal = form.Get<ScrollBar>("hscFrame");
  vt.Checkpoint([&] {
    ExpectOnFrame(form);
    // Leaves 38 columns and 10 rows between the corners, which the next checkpoint compares with
    // the client area.
    form.Move(10, 3, 40, 12);
  });
  vt.Key(term::key::F1).Checkpoint([&] {
    ExpectOnFrame(form);
    EXPECT_EQ(vertical.Height(), form.ClientHeight());
    EXPECT_EQ(horizontal.Width(), form.ClientWidth());
    form.SetWidth(30);
  });
  vt.Key(term::key::F1).Checkpoint([&] { ExpectOnFrame(form); });
  Run();
}

}  // namespace
}  // namespace qx::test
