/*
 * Drives forms through a runtime on a virtual terminal and checks what is drawn, which events fire
 * and how long form objects live. A test declares layouts, attaches handlers, registers them and
 * then touches a form by name to load it. Keys, clicks and checkpoints are queued on the terminal
 * before a modal Show, which plays them and returns once the form is hidden or unloaded.
 * Checkpoints therefore look at the screen from inside the running loop. Tests that compare
 * several layouts under one form name build a separate terminal and runtime for each.
 */
#include "platform/ui/form.h"

#include <stdexcept>

#include "platform/ui/picturebox.h"
#include "platform/ui/scrollbar.h"
#include "runtime_fixture.h"

namespace qx::test {
namespace {

using screen::MakeAttr;
using ui::ControlKind;

class FormTest : public RuntimeTest {
 protected:
  // The expected coordinates in the tests rest on this geometry: the frame covers columns 2 to 21
  // and rows 1 to 6, which leaves a client area of 18 by 4.
  Layout& Simple(std::string_view name, std::vector<ui::ControlLayout> controls = {}) {
    return Declare({.name = name, .caption = "One", .tag = "T1", .left = 2, .top = 1,
                    .width = 20, .height = 6, .controls = std::move(controls)});
  }
};

TEST_F(FormTest, FrameTitleAndShadow) {
  Simple("frmOne", {LabelLayout("lblText", 1, 1, 10, 1, "Hello")});
  RegisterAll();
  ui::Form& f = rt.Touch("frmOne");
  vt.Checkpoint([&] {
    EXPECT_EQ(Row(0), std::string(80, '\xB0')) << "the desktop pattern around the form";
    // The span starts two columns left of the form and ends two columns right of it. " One " takes
    // 5 of the 18 inner columns; of the 13 left over, 6 go before the title and 7 after it.
    EXPECT_EQ(Span(0, 1, 24), Glyphs("░░┌────── One ───────┐░░"));
    EXPECT_EQ(Span(0, 2, 24), Glyphs("░░│                  │░░"));
    // Control positions count from inside the frame: the label at 1, 1 starts at column 2 + 1 + 1
    // = 4 and row 1 + 1 + 1 = 3.
    EXPECT_EQ(Span(0, 3, 24), Glyphs("░░│ Hello            │░░"));
    EXPECT_EQ(Span(0, 6, 24), Glyphs("░░└──────────────────┘░░"));
    EXPECT_EQ(Span(0, 7, 24), Glyphs("░░░░░░░░░░░░░░░░░░░░░░░░"));
    const auto border = MakeAttr(0, 7);
    EXPECT_EQ(CellAt(2, 1).attr, border);
    EXPECT_EQ(CellAt(21, 4).attr, border);
    // The title colours cover the padding spaces too, so they run from column 9 to column 13 and
    // the border colours resume at 14.
    EXPECT_EQ(CellAt(9, 1).attr, MakeAttr(15, 0)) << "the focused form's title";
    EXPECT_EQ(CellAt(13, 1).attr, MakeAttr(15, 0));
    EXPECT_EQ(CellAt(14, 1).attr, border);
    EXPECT_EQ(CellAt(4, 3).attr, MakeAttr(0, 7)) << "the label's own colours";
    // The shadow: two columns right of the form from its second row, and the row below
    // from its third column, keeping the pattern's glyphs.
    for (int y = 2; y <= 7; ++y) {
      EXPECT_EQ(CellAt(22, y).attr, MakeAttr(8, 0)) << y;
      EXPECT_EQ(CellAt(23, y).attr, MakeAttr(8, 0)) << y;
    }
    // These three cells lie just outside the shadow: beside the form's first row, one column too
    // far right, and below the form but left of the shadow's start at column 4.
    EXPECT_EQ(CellAt(22, 1).attr, MakeAttr(7, 0));
    EXPECT_EQ(CellAt(24, 3).attr, MakeAttr(7, 0));
    EXPECT_EQ(CellAt(3, 7).attr, MakeAttr(7, 0));
    EXPECT_EQ(CellAt(4, 7).attr, MakeAttr(8, 0));
    EXPECT_EQ(CellAt(4, 7).ch, 0xB0);
  });
  HideWhenReached(f);
  f.Show(true);
}

// Each frame is composed whole: what moved leaves nothing of where it was.
TEST_F(FormTest, AFrameAfterMovesIsTheFrameComposedAfresh) {
  // Only the positions vary, so a form moved to some place and a form created there can be
  // compared cell by cell.
  auto layout = [](int left, int top, int boxLeft, int boxTop) {
    return ui::FormLayout{.name = "frmOne", .caption = "One", .tag = "", .left = left, .top = top,
                          .width = 24, .height = 9,
                          .controls = {{.kind = ControlKind::PictureBox, .name = "pctArea",
                                        .left = boxLeft, .top = boxTop, .width = 12, .height = 4,
                                        .backColor = 1, .foreColor = 14, .border = true}}};
  };
  auto show = [](ui::Runtime& runtime) {
    ui::Form& form = runtime.Touch("frmOne");
    form.Show();
    form.Get<ui::PictureBox>("pctArea").PrintLine("picture");
    runtime.Redraw();
    return &form;
  };
  Declare(layout(2, 1, 1, 1));
  RegisterAll();
  // This draws the form at its first position, so there is something on the screen that a careless
  // redraw could leave behind.
  ui::Form& moved = *show(rt);
  // The box and then the form's two coordinates are changed separately, ending at the same numbers
  // that the fresh layout below is given: 30, 6 for the form and 8, 4 for the box.
  moved.Get<ui::PictureBox>("pctArea").Move(8, 4, 12, 4);
  moved.SetLeft(30);
  moved.SetTop(6);
  rt.Redraw();

  term::VirtualTerminal fresh;
  ui::Runtime runtime(fresh, fresh);
  const ui::FormLayout there = layout(30, 6, 8, 4);
  const ui::FormHandlers handlers;
  runtime.Register(there, handlers);
  show(runtime);
  // Comparing row by row first names the line that differs; the screen comparison after it also
  // has the colours to go by.
  for (int y = 0; y < vt.Height(); ++y) EXPECT_EQ(vt.Row(y), fresh.Row(y)) << y;
  EXPECT_EQ(vt.Screen(), fresh.Screen());
}

TEST_F(FormTest, ShadowsOffAndTitleColoursFollowTheFocusedForm) {
  rt.SetAppearance(ui::Setting::WindowShadows, 0);
  rt.SetAppearance(ui::Setting::ActiveTitleBackColor, 5);
  rt.SetAppearance(ui::Setting::BorderBackColor, 3);
  rt.SetAppearance(ui::Setting::BorderForeColor, 1);
  Simple("frmBack");
  Declare({.name = "frmFront", .caption = "Two", .tag = "", .left = 30, .top = 5,
           .width = 20, .height = 6, .controls = {}});
  RegisterAll();
  ui::Form& back = rt.Touch("frmBack");
  ui::Form& front = rt.Touch("frmFront");
  back.Show();
  vt.Checkpoint([&] {
    EXPECT_EQ(CellAt(10, 1).ch, 'O');
    // The title's first letter stands one column after its leading space: column 10 for the form
    // at 2, and column 38 for the one at 30.
    EXPECT_EQ(CellAt(10, 1).attr, MakeAttr(1, 3)) << "a form without the focus: border colours";
    EXPECT_EQ(CellAt(38, 5).ch, 'T');
    EXPECT_EQ(CellAt(38, 5).attr, MakeAttr(15, 5));
    EXPECT_EQ(CellAt(22, 3).attr, MakeAttr(7, 0)) << "no shadow";
    EXPECT_EQ(CellAt(2, 1).attr, MakeAttr(1, 3));
  });
  HideWhenReached(front);
  // The script runs in this loop, so at the checkpoint both forms are up and the front one has the
  // focus. Hiding it hands the focus back to the other.
  front.Show(true);
  EXPECT_EQ(rt.ActiveForm(), &back);
}

// The caption gets a space on either side and is centred in the inner width. "Help" at width 12
// leaves 10 - 6 = 4 columns, two on each side. At width 16 there is room for 12 characters between
// the spaces, so the text stops after "long". An empty caption gets no spaces, and an ampersand is
// shown as it is.
TEST_F(FormTest, TitlesAreCentredAndCutToTheFrame) {
  struct Case {
    const char* caption;
    int width;
    // The control box takes the first three inner columns, but the title is still centred over the
    // full inner width: at width 20, 18 - 7 = 11 gives 5 columns before the title, 3 of them the
    // box. At width 12 the title would start under the box, so it is left out.
    bool controlBox;
    const char* row;
  } cases[] = {
      {"Help", 12, false, "┌── Help ──┐"},
      {"Help: A long topic name", 16, false, "┌ Help: A long ┐"},
      {"Index", 20, true, "┌[■]── Index ──────┐"},
      {"Index", 12, true, "┌[■]───────┐"},
      {"", 8, false, "┌──────┐"},
      {"A&B", 9, false, "┌─ A&B ─┐"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    term::VirtualTerminal terminal;
    ui::Runtime runtime(terminal, terminal);
    const ui::FormLayout layout{.name = "frmTitle", .caption = c.caption, .tag = "", .left = 0,
                            .top = 0, .width = c.width, .height = 4, .controlBox = c.controlBox,
                            .controls = {}};
    const ui::FormHandlers handlers;
    runtime.Register(layout, handlers);
    runtime.Touch("frmTitle").Show();
    runtime.Redraw();
    EXPECT_EQ(terminal.Row(0).substr(0, static_cast<size_t>(c.width)), Glyphs(c.row));
  }
}

// One frame column stays free at the right. At width 16 the 9 characters of " 3 of 17 " leave 14 -
// 9 - 1 = 4 columns of line before them, and a longer caption is cut to 13 characters. The spaces
// around the text come from the caption itself.
TEST_F(FormTest, TheBottomCaptionStandsAtTheRightOfTheBottomFrame) {
  struct Case {
    const char* caption;
    int width;
    const char* row;
  } cases[] = {
      {" 3 of 17 ", 16, "└──── 3 of 17 ─┘"},
      {" 1 of 17, from the top ", 16, "└ 1 of 17, fro─┘"},
      {"", 8, "└──────┘"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    term::VirtualTerminal terminal;
    ui::Runtime runtime(terminal, terminal);
    const ui::FormLayout layout{.name = "frmNote", .caption = "", .tag = "", .left = 0, .top = 0,
                                .width = c.width, .height = 4, .controls = {}};
    const ui::FormHandlers handlers;
    runtime.Register(layout, handlers);
    ui::Form& form = runtime.Touch("frmNote");
    form.SetBottomCaption(c.caption);
    form.Show();
    runtime.Redraw();
    EXPECT_EQ(terminal.Row(3).substr(0, static_cast<size_t>(c.width)), Glyphs(c.row));
    // In the first two cases column 5 lies within the caption, which shows that it does not take
    // the focused title's colours.
    EXPECT_EQ(terminal.Screen().At(5, 3).attr, MakeAttr(0, 7)) << "the border's colours";
  }
}

// Form names are matched without regard to case, so the differently spelled names below all mean
// the same form.
TEST_F(FormTest, LoadOnFirstTouchAndAFreshFormAfterUnload) {
  Layout& l = Simple("frmOne", {ButtonLayout("cmdGo", 1, 1, 8, "Go", 0)});
  int loads = 0, unloads = 0;
  l.handlers.Load = [&] { ++loads; };
  l.handlers.Unload = [&](int&) { ++unloads; };
  RegisterAll();

  EXPECT_FALSE(rt.IsLoaded("frmOne"));
  rt.Unload("frmOne");
  EXPECT_EQ(unloads, 0) << "unloading a form that is not loaded does nothing";
  ui::Form& first = rt.Touch("FRMONE");
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(rt.IsLoaded("frmone"));
  EXPECT_FALSE(first.Visible()) << "loading does not show";
  EXPECT_EQ(&rt.Touch("frmOne"), &first);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(first.Tag(), "T1");

  // The form's caption, its tag and a control's caption are all changed, to show that none of this
  // reaches the layout that the next load reads.
  first.SetCaption("Changed");
  first.SetTag("other");
  first.Find("cmdGo").SetCaption("Went");
  rt.Unload("frmOne");
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(rt.IsLoaded("frmOne"));

  ui::Form& second = rt.Touch("frmOne");
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(second.Caption(), "One");
  EXPECT_EQ(second.Tag(), "T1");
  EXPECT_EQ(second.Find("cmdGo").Caption(), "Go");
}

// A non-zero cancel keeps the form loaded and visible. The handler refuses once; on the second try
// it leaves cancel alone and the unload goes through.
TEST_F(FormTest, UnloadCanBeCancelled) {
  Layout& l = Simple("frmOne");
  int refusals = 1;
  l.handlers.Unload = [&](int& cancel) {
    if (refusals > 0) {
      --refusals;
      cancel = -1;
    }
  };
  RegisterAll();
  ui::Form& f = rt.Touch("frmOne");
  f.Show();
  f.Unload();
  EXPECT_TRUE(rt.IsLoaded("frmOne"));
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.Unloaded());
  f.Unload();
  EXPECT_FALSE(rt.IsLoaded("frmOne"));
  EXPECT_TRUE(f.Unloaded()) << "the object lives on until no handler runs";
  EXPECT_EQ(rt.ActiveForm(), nullptr);
}

// A button handler that unloads its own form and then touches it again: the old form and
// its controls stay usable until the handler returns, the new one starts from the layout,
// and nothing of the old one receives input again.
TEST_F(FormTest, AHandlerUnloadsItsOwnFormAndTouchesItAgain) {
  Layout& l = Simple("frmOne", {ButtonLayout("cmdGo", 1, 1, 8, "&Go", 0)});
  int loads = 0;
  l.handlers.Load = [&] { ++loads; };
  ui::Form* reloaded = nullptr;
  // The handler is attached before the form exists, so it reaches the form through this pointer,
  // which is filled in after registration.
  ui::Form* original = nullptr;
  ui::ControlHandlers& go = On(l, "cmdGo");
  go.Click = [&](int) {
    ui::Form& self = *original;
    ui::Control& button = self.Find("cmdGo");
    log.push_back("click");
    rt.Unload("frmOne");
    EXPECT_TRUE(self.Unloaded());
    EXPECT_EQ(button.Caption(), "&Go") << "the old controls are still there";
    reloaded = &rt.Touch("frmOne");
    EXPECT_NE(reloaded, original);
    EXPECT_FALSE(reloaded->Visible());
  };
  go.KeyUp = [&](int, int&, int&) { log.push_back("keyup"); };
  RegisterAll();
  original = &rt.Touch("frmOne");
  original->Find("cmdGo").SetCaption("&Go");
  vt.Key(term::key::Space);  // clicks the focused button; the form is gone before KeyUp
  // No step in the script hides the form: its unloading is what ends this loop.
  original->Show(true);
  EXPECT_EQ(loads, 2);
  // The release of the space bar reaches neither the old button nor its successor of the same
  // name.
  EXPECT_EQ(log, std::vector<std::string>{"click"});
  ASSERT_TRUE(rt.IsLoaded("frmOne"));
  EXPECT_EQ(&rt.Touch("frmOne"), reloaded);
}

// An unloaded form that a running handler still refers to survives nested event loops
// until that handler has returned (the sanitizer build sees any early free).
TEST_F(FormTest, AnotherFormUnloadedByAHandlerLivesUntilTheHandlerReturns) {
  Layout& main = Simple("frmMain", {ButtonLayout("cmdGo", 1, 1, 8, "Go", 0)});
  Simple("frmOther", {LabelLayout("lblText", 1, 1, 10, 1, "kept")});
  On(main, "cmdGo").Click = [&](int) {
    ui::Form& other = rt.Touch("frmOther");
    ui::Control& text = other.Find("lblText");
    rt.Unload("frmOther");
    // The box runs an event loop of its own inside the handler, which is where an early release of
    // the unloaded form would happen. The queued Enter closes it.
    rt.MessageBox("nested", 0, "Box");
    EXPECT_TRUE(other.Unloaded());
    EXPECT_EQ(text.Caption(), "kept");
    log.push_back("handler done");
  };
  RegisterAll();
  ui::Form& f = rt.Touch("frmMain");
  vt.Key(term::key::Space).Key(term::key::Enter);
  HideWhenReached(f);
  f.Show(true);
  EXPECT_EQ(log, std::vector<std::string>{"handler done"});
}

// The handler already sees the form as visible when Show raises the event. Showing it again,
// setting the same height or changing just the position raises nothing, and a Move that changes
// both sizes raises one event, hence three entries.
TEST_F(FormTest, ResizeFiresWhenShownAndWhenAVisibleFormChangesSize) {
  Layout& l = Simple("frmOne");
  std::vector<std::string> sizes;
  ui::Form* form = nullptr;
  l.handlers.Resize = [&] {
    sizes.push_back(std::to_string(form->Width()) + "x" + std::to_string(form->Height()) +
                    (form->Visible() ? " visible" : " hidden"));
  };
  RegisterAll();
  form = &rt.Touch("frmOne");
  form->SetWidth(30);
  EXPECT_TRUE(sizes.empty()) << "no Resize while hidden";
  form->Show();
  form->Show();
  form->SetHeight(8);
  form->SetHeight(8);
  form->SetLeft(5);
  form->Move(0, 0, 40, 10);
  // The frame takes one cell on each side: 40 - 2 = 38 and 10 - 2 = 8.
  EXPECT_EQ(form->ClientWidth(), 38);
  EXPECT_EQ(form->ClientHeight(), 8);
  EXPECT_EQ(sizes, (std::vector<std::string>{"30x6 visible", "30x8 visible", "40x10 visible"}));
}

TEST_F(FormTest, AttachedScrollBarsFollowTheFrame) {
  // The positions and lengths given here do not fit the form; being attached, the bars take theirs
  // from the frame instead.
  Simple("frmOne", {{.kind = ControlKind::VScrollBar, .name = "vscText", .left = 50, .top = 9,
                     .width = 1, .height = 3, .attached = true, .min = 1, .max = 100, .value = 1},
                    {.kind = ControlKind::HScrollBar, .name = "hscText", .left = 1, .top = 22,
                     .width = 5, .height = 1, .attached = true, .min = 1, .max = 100, .value = 1}});
  RegisterAll();
  ui::Form& f = rt.Touch("frmOne");
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const screen::Rect v = f.Get<ui::ScrollBar>("vscText").ScreenRect();
    const screen::Rect h = f.Get<ui::ScrollBar>("hscText").ScreenRect();
    EXPECT_EQ(v.x, f.Left() + f.Width() - 1);
    EXPECT_EQ(v.y, f.Top() + 1);
    EXPECT_EQ(v.height, f.Height() - 2);
    EXPECT_EQ(h.x, f.Left() + 1);
    EXPECT_EQ(h.y, f.Top() + f.Height() - 1);
    EXPECT_EQ(h.width, f.Width() - 2);
  };
  check("as loaded");
  // From here the vertical bar is expected at column 33 from row 4, 10 high, and the horizontal
  // one at row 14 from column 5, 28 wide.
  f.Move(4, 3, 30, 12);
  check("moved and sized");
  // The frame decides where an attached bar stands, so setting its position raises an error.
  EXPECT_EQ(RaisedBy([&] { f.Get<ui::ScrollBar>("vscText").SetTop(2); }),
            lang::ErrorCode::PropertyReadOnly);
}

// Controls may share a name if their indexes differ, and name plus index selects one. A missing
// name or index gives ControlNotFound, while a control that exists but has another type gives
// TypeMismatch.
TEST_F(FormTest, ControlsByNameAndIndex) {
  Simple("frmOne", {ButtonLayout("cmdGo", 1, 1, 8, "Go", 0),
                    {.kind = ControlKind::Button, .name = "cmdKey", .index = 0, .caption = "0"},
                    {.kind = ControlKind::Button, .name = "cmdKey", .index = 1, .caption = "1"},
                    LabelLayout("lblText", 1, 5, 5, 1, "x")});
  RegisterAll();
  ui::Form& f = rt.Touch("frmOne");
  EXPECT_EQ(f.Find("CMDgo").Name(), "cmdGo");
  EXPECT_EQ(f.Find("cmdKey", 1).Caption(), "1");
  EXPECT_EQ(f.Get<ui::Button>("cmdkey", 0).Caption(), "0");
  EXPECT_EQ(RaisedBy([&] { f.Find("cmdKey", 2); }), lang::ErrorCode::ControlNotFound);
  EXPECT_EQ(RaisedBy([&] { f.Find("cmdNone"); }), lang::ErrorCode::ControlNotFound);
  EXPECT_EQ(RaisedBy([&] { f.Get<ui::Label>("cmdGo"); }), lang::ErrorCode::TypeMismatch);
  EXPECT_EQ(RaisedBy([&] { rt.Touch("frmNone"); }), lang::ErrorCode::ControlNotFound);
}

TEST_F(FormTest, BadPropertyValuesAreRefused) {
  Simple("frmOne", {ButtonLayout("cmdGo", 1, 1, 8, "Go", 0)});
  RegisterAll();
  ui::Form& f = rt.Touch("frmOne");
  ui::Control& b = f.Find("cmdGo");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"form width", [&] { f.SetWidth(-1); }},
      {"form height", [&] { f.Move(0, 0, 10, -3); }},
      {"form colour", [&] { f.SetBackColor(16); }},
      {"form fore colour", [&] { f.SetForeColor(-1); }},
      {"control width", [&] { b.SetWidth(-1); }},
      {"control colour", [&] { b.SetForeColor(99); }},
      {"appearance colour", [&] { rt.SetAppearance(ui::Setting::AccessKeyColor, 16); }},
      {"desktop pattern", [&] { rt.SetAppearance(ui::Setting::DesktopPattern, 256); }},
  };
  for (const auto& [what, body] : cases) {
    EXPECT_EQ(RaisedBy(body), lang::ErrorCode::InvalidPropertyValue) << what;
  }
  // A refused value leaves the old one in place.
  EXPECT_EQ(f.Width(), 20);
  EXPECT_EQ(b.ForeColor(), 0);
  EXPECT_EQ(RaisedBy([&] { b.Text(); }), lang::ErrorCode::TypeMismatch);
  // The colours at both ends of the range are taken.
  f.SetBackColor(15);
  f.SetForeColor(0);
  b.SetBackColor(0);
  b.SetForeColor(15);
  rt.SetAppearance(ui::Setting::AccessKeyColor, 15);
  rt.SetAppearance(ui::Setting::BorderBackColor, 0);
  EXPECT_EQ(f.BackColor(), 15);
  EXPECT_EQ(b.ForeColor(), 15);
  EXPECT_EQ(rt.GetAppearance(ui::Setting::AccessKeyColor), 15);
}

TEST_F(FormTest, TheControlBoxIsDrawnAndAClickOnItUnloadsTheForm) {
  Layout& l = Declare({.name = "frmBox", .caption = "Box", .tag = "", .left = 10, .top = 5,
                       .width = 30, .height = 8, .controlBox = true, .controls = {}});
  int unloads = 0;
  l.handlers.Unload = [&](int&) { ++unloads; };
  RegisterAll();
  ui::Form& f = rt.Touch("frmBox");
  // The box fills columns 11 to 13 of a form at column 10. Column 14 is therefore the nearest
  // miss, and the later click at 12 hits its middle.
  vt.Checkpoint([&] { EXPECT_EQ(Span(10, 5, 5), Glyphs("┌[■]─")); });
  vt.Click(14, 5);  // beside the box: nothing
  vt.Checkpoint([&] { EXPECT_EQ(unloads, 0); });
  vt.Click(12, 5);
  f.Show(true);
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(rt.IsLoaded("frmBox"));
}

// Enter starts a second modal loop inside the outer button's handler, and that inner loop goes on
// with the same script. When the inner form hides, its Show returns, the handler finishes and the
// outer loop continues.
TEST_F(FormTest, ModalShowNestsAndReturnsWhenHidden) {
  Layout& outer = Simple("frmOuter", {ButtonLayout("cmdOpen", 1, 1, 8, "&Open", 0)});
  Layout& inner = Declare({.name = "frmInner", .caption = "Inner", .tag = "", .left = 10,
                           .top = 8, .width = 20, .height = 6,
                           .controls = {ButtonLayout("cmdClose", 1, 1, 9, "&Close", 0)}});
  On(outer, "cmdOpen").Click = [&](int) {
    log.push_back("open");
    rt.Touch("frmInner").Show(true);
    // Hiding leaves the form loaded, so the tag set by its Close button can still be read. It has
    // to be read before the unload, since a reloaded form starts again from its layout.
    log.push_back("inner returned with tag " + rt.Touch("frmInner").Tag());
    rt.Unload("frmInner");
  };
  On(inner, "cmdClose").Click = [&](int) {
    rt.Touch("frmInner").SetTag("closed");
    rt.Touch("frmInner").Hide();
  };
  RegisterAll();
  ui::Form& f = rt.Touch("frmOuter");
  vt.Key(term::key::Enter);  // the focused Open button
  vt.Checkpoint([&] {
    EXPECT_EQ(rt.ActiveForm(), &rt.Touch("frmInner"));
    EXPECT_EQ(CellAt(12, 1).attr, MakeAttr(0, 7)) << "the outer title loses the title colours";
  });
  // Had this key reached the outer form, "open" would be in the log twice.
  vt.Alt('o');  // the outer form's access key cannot be reached while the inner form is up
  vt.Alt('c');
  vt.Checkpoint([&] { EXPECT_EQ(rt.ActiveForm(), &f); });
  HideWhenReached(f);
  f.Show(true);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "inner returned with tag closed"}));
}

// A form shown with work to do: the work runs while no input has arrived, the screen
// shows what each slice did, input is handled as it comes, and hiding the form ends the
// work; once the work is done the loop waits for input as every modal loop does.
TEST_F(FormTest, ShowWhileWorksBetweenTheEventsThatArrive) {
  Layout& busy = Simple("frmBusy", {LabelLayout("lblDone", 1, 1, 10, 1, ""),
                                    ButtonLayout("cmdStop", 1, 2, 8, "Stop", 0)});
  // Makes Escape click the Stop button, the last control in the list. It is set before
  // registration, as part of the layout.
  busy.layout.controls.back().isCancel = true;
  On(busy, "cmdStop").Click = [&](int) { rt.Touch("frmBusy").Hide(); };
  RegisterAll();
  int slices = 0;
  // Builds one slice of work. The result says whether more is left, so work(3) returns false on
  // its third call. The limit is captured by value because the slice outlives this call.
  const auto work = [&](int last) {
    return [&, last] {
      rt.ClockMs();  // each slice takes a while on the terminal's clock
      rt.Touch("frmBusy").Find("lblDone").SetCaption("slice " + std::to_string(++slices));
      return slices < last;
    };
  };
  // A stop that arrives while the work goes on.
  vt.SetClockStep(100);
  vt.Pause(350).Checkpoint([&] {
    EXPECT_EQ(slices, 4) << "four slices of 100 ms before the input of 350 ms arrived";
    EXPECT_EQ(Span(4, 3, 7), "slice 4");
  });
  vt.Key(term::key::Escape);
  // The limit of 1000 is far out of reach, so it is the hidden form that stops the work.
  rt.Touch("frmBusy").ShowWhile(work(1000));
  EXPECT_EQ(slices, 4) << "stopped by hiding the form";
  EXPECT_TRUE(vt.ScriptDone());

  // Work that ends by itself: the loop then waits, and takes input that comes much later.
  slices = 0;
  // Slices now take no time on the clock, so the work is finished long before the pause is over
  // and the loop has to wait out the rest.
  vt.SetClockStep(0);
  vt.Pause(60000).Checkpoint([&] {
    EXPECT_EQ(slices, 3);
    EXPECT_EQ(Span(4, 3, 7), "slice 3");
  });
  vt.Key(term::key::Escape);
  rt.Touch("frmBusy").ShowWhile(work(3));
  EXPECT_EQ(slices, 3);
  EXPECT_TRUE(vt.ScriptDone());
}

// A window that a modal dialog opened and left open does not keep the keyboard once the
// dialog is gone: the form that had the focus before the dialog has it again.
TEST_F(FormTest, AfterAModalDisplayTheFormThatHadTheFocusHasItAgain) {
  Layout& owner = Simple("frmOwner", {ButtonLayout("cmdOpen", 1, 1, 8, "Open", 0)});
  Layout& dialog = Declare({.name = "frmDialog", .caption = "Dialog", .tag = "", .left = 10,
                            .top = 8, .width = 20, .height = 6,
                            .controls = {ButtonLayout("cmdTool", 1, 1, 9, "Tool", 0)}});
  Declare({.name = "frmTool", .caption = "Tool", .tag = "", .left = 40, .top = 10, .width = 20,
           .height = 6, .controls = {}});
  On(owner, "cmdOpen").Click = [&](int) {
    rt.Touch("frmDialog").Show(true);
    // Runs after the dialog's Show has returned, while frmTool is still open, and so records which
    // of the remaining forms got the focus.
    log.push_back(rt.ActiveForm()->Name());
  };
  On(dialog, "cmdTool").Click = [&](int) {
    rt.Touch("frmTool").Show();
    rt.Touch("frmDialog").Hide();
  };
  RegisterAll();
  ui::Form& f = rt.Touch("frmOwner");
  // The first Enter presses Open on the owner, the second presses Tool in the dialog.
  vt.Key(term::key::Enter).Key(term::key::Enter);
  vt.Checkpoint([&] { EXPECT_EQ(CellAt(10, 1).attr, MakeAttr(15, 0)) << "the owner's title"; });
  HideWhenReached(f);
  f.Show(true);
  EXPECT_EQ(log, std::vector<std::string>{"frmOwner"});
}

TEST_F(FormTest, AnErrorInAHandlerLeavesEveryLoopAndTheRuntimeUsable) {
  Layout& l = Simple("frmOne", {ButtonLayout("cmdFail", 1, 1, 8, "Fail", 0)});
  On(l, "cmdFail").Click = [&](int) {
    // Inside a message box, itself inside the form's modal loop.
    rt.MessageBox("inner", 0, "Box");
  };
  RegisterAll();
  ui::Form& f = rt.Touch("frmOne");
  // The checkpoint runs in the innermost loop, so the error has to pass through the message box,
  // the click handler and the form's own loop before it reaches the test.
  vt.Key(term::key::Space).Checkpoint([] { lang::Raise(lang::ErrorCode::Overflow); });
  EXPECT_EQ(RaisedBy([&] { f.Show(true); }), lang::ErrorCode::Overflow);
  EXPECT_EQ(rt.ActiveForm(), &f) << "the message box is gone, the form still shown";

  // A new modal loop works as before.
  vt.Checkpoint([&] { EXPECT_TRUE(vt.Find("One")); });
  HideWhenReached(f);
  // The form is still visible from the failed run; showing it modally again starts a new loop all
  // the same.
  f.Show(true);
  EXPECT_FALSE(f.Visible());
}

}  // namespace
}  // namespace qx::test
