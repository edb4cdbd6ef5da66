// The runtime's screen-wide services: appearance, desktop, screen size, clipboard and
// the print target.
#include "platform/ui/listbox.h"
#include "platform/ui/picturebox.h"
#include "runtime_fixture.h"

namespace qx::test {
namespace {

using screen::MakeAttr;
using ui::Setting;

// Adds a ready-made form to the base fixture for tests that need something on the desktop or a
// picture box to print into.
class RuntimeServicesTest : public RuntimeTest {
 protected:
  // Declares, registers and loads frmShown, then shows it without a modal loop, so the call
  // returns at once. Tests that need queued input played call Show(true) on the form afterwards.
  ui::Form& ShowForm(int left, int top, int width, int height) {
    Declare({.name = "frmShown", .caption = "Shown", .tag = "", .left = left, .top = top,
             .width = width, .height = height,
             .controls = {{.kind = ui::ControlKind::PictureBox, .name = "pctOut", .left = 0,
                           .top = 0, .width = 10, .height = 3, .tabIndex = 0, .tabStop = true}}});
    RegisterAll();
    ui::Form& f = rt.Touch("frmShown");
    f.Show();
    return f;
  }
};

TEST_F(RuntimeServicesTest, AppearanceStartsFromThePlatformDefaults) {
  const std::pair<Setting, int> defaults[] = {
      {Setting::AccessKeyColor, 15},       {Setting::BorderBackColor, 7},
      {Setting::BorderForeColor, 0},       {Setting::WindowShadows, -1},
      {Setting::ButtonAccentColor, 0},     {Setting::DesktopBackColor, 0},
      {Setting::DesktopForeColor, 7},      {Setting::DesktopPattern, 176},
      {Setting::DisabledForeColor, 8},     {Setting::MenuBackColor, 7},
      {Setting::MenuForeColor, 0},         {Setting::MenuSelectedBackColor, 0},
      {Setting::MenuSelectedForeColor, 7}, {Setting::ScrollBarBackColor, 7},
      {Setting::ScrollBarForeColor, 0},    {Setting::ThreeDLook, -1},
      {Setting::ActiveTitleBackColor, 0},  {Setting::ActiveTitleForeColor, 15},
  };
  // The table must have as many entries as there are settings, so adding a setting without its
  // default here stops the test before the comparison.
  ASSERT_EQ(std::size(defaults), static_cast<size_t>(ui::kSettingCount));
  for (const auto& [setting, value] : defaults) {
    EXPECT_EQ(rt.GetAppearance(setting), value) << static_cast<int>(setting);
  }
  rt.SetAppearance(Setting::MenuBackColor, 3);
  EXPECT_EQ(rt.GetAppearance(Setting::MenuBackColor), 3);
}

TEST_F(RuntimeServicesTest, TheDesktopPatternFillsTheScreenInTheDesktopColours) {
  rt.SetAppearance(Setting::DesktopPattern, 0xB2);
  rt.SetAppearance(Setting::DesktopForeColor, 14);
  rt.SetAppearance(Setting::DesktopBackColor, 1);
  rt.Redraw();
  // No form is shown, so the two opposite corners and a cell near the middle all have to be
  // desktop.
  for (const auto& [x, y] : {std::pair{0, 0}, {79, 24}, {40, 12}}) {
    EXPECT_EQ(CellAt(x, y).ch, 0xB2);
    EXPECT_EQ(CellAt(x, y).attr, MakeAttr(14, 1));
  }
}

TEST_F(RuntimeServicesTest, PatternZeroShowsTheCallersScreenAsItWasWhenSet) {
  // The snapshot is smaller than the screen, so one redraw shows both the caller's cells and the
  // blank area beyond them. One cell also has a wide character, with '?' as its code-page form.
  screen::ScreenBuffer caller(10, 3, screen::Cell{.ch = 'c', .attr = MakeAttr(2, 4)});
  caller.At(1, 1) = screen::Cell{.ch = '?', .attr = MakeAttr(3, 5), .wide = U'\u00E9'};
  vt.SetSnapshot(caller);
  rt.SetAppearance(Setting::DesktopBackColor, 6);
  // Setting the pattern to 0 is the moment the snapshot is taken over. The one set on the terminal
  // afterwards, full of x, must not appear.
  rt.SetAppearance(Setting::DesktopPattern, 0);
  vt.SetSnapshot(screen::ScreenBuffer(10, 3, screen::Cell{.ch = 'x', .attr = MakeAttr(1, 1)}));
  // The form starts at column 40 and row 10, clear of the 10 by 3 snapshot, and shows that windows
  // are still drawn above it.
  ShowForm(40, 10, 20, 6);
  rt.Redraw();
  EXPECT_EQ(Span(0, 0, 12), "cccccccccc  ");
  EXPECT_EQ(CellAt(0, 0).attr, MakeAttr(2, 4));
  // The whole cell is compared, including its wide character, which the row text with its one byte
  // per cell could not show.
  EXPECT_EQ(CellAt(1, 1), caller.At(1, 1)) << "a character beyond the code page stays";
  EXPECT_EQ(CellAt(10, 0).attr, MakeAttr(7, 6)) << "beyond the snapshot: blank in DesktopBackColor";
  EXPECT_EQ(Span(0, 3, 10), std::string(10, ' '));
  EXPECT_TRUE(vt.Find("Shown"));

  rt.SetAppearance(Setting::DesktopPattern, 176);
  rt.Redraw();
  EXPECT_EQ(CellAt(0, 0).ch, 176) << "a pattern replaces the snapshot";
}

TEST_F(RuntimeServicesTest, WithoutASnapshotTheDesktopIsBlank) {
  rt.SetAppearance(Setting::DesktopBackColor, 2);
  // The terminal was given no snapshot here, so pattern 0 leaves blanks in DesktopBackColor over
  // the whole screen.
  rt.SetAppearance(Setting::DesktopPattern, 0);
  rt.Redraw();
  EXPECT_EQ(Row(0), std::string(80, ' '));
  EXPECT_EQ(screen::BackOf(CellAt(79, 24).attr), 2);
}

// Keys arrive in one burst or apart (a checkpoint waits for the screen, as a user
// does); each key prints itself and refreshes its form, as the help window's handlers
// do. No frame is presented while input waits, the screen is up to date whenever the
// program waits, and every key reaches its handler in order.
TEST_F(RuntimeServicesTest, NoFrameIsPresentedWhileInputWaits) {
  Layout& l = Declare({.name = "frmKeys", .caption = "Keys", .tag = "", .left = 0, .top = 0,
                       .width = 20, .height = 6,
                       .controls = {{.kind = ui::ControlKind::PictureBox, .name = "pctOut",
                                     .left = 0, .top = 0, .width = 10, .height = 3,
                                     .tabIndex = 0, .tabStop = true}}});
  // PrintLine ends at column 0 of the next row, so the handler moves back to row 0 and to the
  // column after the keys so far. After "a" the log holds one entry and "b" goes to column 1.
  On(l, "pctOut").KeyPress = [this](int, int& ascii) {
    ui::Form& f = rt.Touch("frmKeys");
    log.push_back(std::string(1, static_cast<char>(ascii)));
    f.Get<ui::PictureBox>("pctOut").PrintLine(std::string(1, static_cast<char>(ascii)));
    f.Get<ui::PictureBox>("pctOut").SetPrintRow(0);
    f.Get<ui::PictureBox>("pctOut").SetPrintColumn(static_cast<int>(log.size()));
    f.Refresh();
  };
  RegisterAll();
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "keys apart" : "keys in one burst");
    // The log's size sets the print column, so each round has to start with an empty log.
    log.clear();
    ui::Form& f = rt.Touch("frmKeys");
    std::vector<std::string> seen;
    for (const char key : std::string("abc")) {
      vt.Char(key);
      // The span starts at (1, 1), the first cell inside the form's frame. With keys apart, each
      // checkpoint must find the key before it already on the screen.
      if (apart) vt.Checkpoint([&] { seen.push_back(Span(1, 1, 3)); });
    }
    HideWhenReached(f);
    // Taken after queueing and just before the loop starts, so the difference counts only the
    // frames of this modal run.
    const int before = vt.Presents();
    f.Show(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Span(1, 1, 3), "abc");
    EXPECT_EQ(vt.PresentsWhileInputWaits(), 0);
    if (apart) {
      EXPECT_EQ(seen, (std::vector<std::string>{"a  ", "ab ", "abc"}));
    } else {
      // The last key's own refresh, and the frame before the wait: none for a and b.
      EXPECT_EQ(vt.Presents() - before, 2);
    }
    // The next round loads the form anew. With this one kept, printing would go on at column 3
    // behind the old text.
    rt.Unload(f);
  }
}

// Work left for after a frame runs once the loop has presented that frame, and before the
// next event reaches any handler; when input comes first, before it, with no frame.
TEST_F(RuntimeServicesTest, WorkAfterAFrameRunsBeforeTheNextEvent) {
  Layout& l = Declare({.name = "frmWork", .caption = "Work", .tag = "", .left = 0, .top = 0,
                       .width = 20, .height = 6,
                       .controls = {{.kind = ui::ControlKind::PictureBox, .name = "pctIn",
                                     .left = 0, .top = 0, .width = 10, .height = 3,
                                     .tabIndex = 0, .tabStop = true}}});
  int presentsAtWork = -1;
  // Only a leaves work behind. The work notes the number of frames presented so far, which tells
  // whether a frame came before it.
  On(l, "pctIn").KeyPress = [this, &presentsAtWork](int, int& ascii) {
    log.push_back(std::string(1, static_cast<char>(ascii)));
    if (ascii == 'a') rt.AfterPresent([this, &presentsAtWork] {
      log.push_back("work");
      presentsAtWork = vt.Presents();
    });
  };
  RegisterAll();
  for (const bool apart : {true, false}) {
    SCOPED_TRACE(apart ? "keys apart" : "keys in one burst");
    log.clear();
    ui::Form& f = rt.Touch("frmWork");
    vt.Char('a');
    int presentsAfterA = -1;
    // With keys apart this checkpoint stands between a and b, so the work must already have run
    // when it reads the count. In one burst b is waiting at once, and the work runs with the count
    // still at its old value.
    if (apart) vt.Checkpoint([&] { presentsAfterA = vt.Presents(); });
    vt.Char('b');
    HideWhenReached(f);
    const int before = vt.Presents();
    f.Show(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "work", "b"}));
    if (apart) {
      EXPECT_GT(presentsAtWork, before) << "the frame after a came first";
      EXPECT_LE(presentsAtWork, presentsAfterA);
    } else {
      EXPECT_EQ(presentsAtWork, before) << "no frame while b waited";
    }
    EXPECT_EQ(vt.PresentsWhileInputWaits(), 0);
    // Unloading gives the second round a newly loaded form. presentsAtWork needs no reset, since
    // the work overwrites it in each round.
    rt.Unload(f);
  }
}

TEST_F(RuntimeServicesTest, AResizedScreenIsRedrawnAtItsNewSizeWithFormsInPlace) {
  ui::Form& f = ShowForm(2, 1, 40, 15);
  // The sizes go from smaller than the form to much larger and back, and the last step shrinks by
  // a single row and column. The form must stay at (2, 1) throughout, even where the screen cuts
  // it off.
  const std::pair<int, int> sizes[] = {{20, 5}, {80, 24}, {132, 43}, {21, 6}, {20, 5}};
  for (const auto& [w, h] : sizes) {
    // The checkpoint runs inside the modal loop below, when the loop variables are gone, so width
    // and height are copied into it.
    vt.Resize(w, h).Checkpoint([&, w = w, h = h] {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      EXPECT_EQ(rt.ScreenWidth(), w);
      EXPECT_EQ(rt.ScreenHeight(), h);
      EXPECT_EQ(vt.Screen().Width(), w);
      EXPECT_EQ(vt.Screen().Height(), h);
      EXPECT_EQ(f.Left(), 2);
      EXPECT_EQ(f.Top(), 1);
      // Row 1 is the form's top row: two desktop cells, then its corner at column 2. The cell
      // checked next is the last one of row 0, above the form, where only the desktop can show.
      EXPECT_EQ(Span(0, 1, 5), Glyphs("░░┌──"));
      EXPECT_EQ(CellAt(w - 1, 0).ch, 176);
    });
  }
  // The box opens from within the script, so its own loop takes the Enter that follows. Only then
  // does this checkpoint return to the form's loop.
  vt.Checkpoint([&] { rt.MessageBox("Still here after all that resizing", 0, "Resized"); });
  vt.Key(term::key::Enter);
  HideWhenReached(f);
  f.Show(true);
}

// Forms that centre themselves centre again on every new size, shown or not, and so do
// message boxes; a form its code has placed stays where it is.
TEST_F(RuntimeServicesTest, FormsThatCentreThemselvesFollowTheScreensSize) {
  const auto form = [](std::string_view name, int width, int height) {
    return ui::FormLayout{.name = name, .caption = name, .tag = "", .left = 0, .top = 0,
                        .width = width, .height = height, .controls = {}};
  };
  Layout& plain = Declare(form("frmPlain", 40, 10));
  // Load finds its own form through the current runtime, so Touch must return the form being
  // loaded. Having centred itself here, the form is centred again on later resizes.
  plain.handlers.Load = [] { ui::Runtime::Current().Touch("frmPlain").Centre(); };
  Layout& raised = Declare(form("frmRaised", 30, 24));
  // One row above the centre, but not above the screen: with 25 rows, (25 - 24) / 2 - 1 = -1
  // becomes 0, and with 100 rows it is 38 - 1 = 37.
  raised.handlers.Load = [] { ui::Runtime::Current().Touch("frmRaised").Centre(1, true); };
  Layout& placed = Declare(form("frmPlaced", 20, 6));
  placed.handlers.Load = [] {
    ui::Form& f = ui::Runtime::Current().Touch("frmPlaced");
    f.Centre();
    // Centre has put the form at (30, 9). Setting Left moves it to (3, 9) and ends the centring,
    // for Top as well, so all sizes below expect (3, 9).
    f.SetLeft(3);
  };
  Declare(form("frmHidden", 10, 4)).handlers.Load = [] { ui::Runtime::Current().Touch("frmHidden").Centre(); };
  RegisterAll();
  ui::Form& p = rt.Touch("frmPlain");
  ui::Form& r = rt.Touch("frmRaised");
  ui::Form& q = rt.Touch("frmPlaced");
  // Touch loads the form and runs its Load without showing it. It is never shown, yet its position
  // has to follow the screen.
  ui::Form& h = rt.Touch("frmHidden");
  EXPECT_EQ(std::make_pair(p.Left(), p.Top()), std::make_pair(20, 7));
  EXPECT_EQ(std::make_pair(r.Left(), r.Top()), std::make_pair(25, 0)) << "one row above, never above the screen";
  EXPECT_EQ(std::make_pair(q.Left(), q.Top()), std::make_pair(3, 9));
  p.Show();
  r.Show();
  q.Show();
  // Expected positions are (screen - form) / 2, each way. For the 40 by 10 form on 30 by 8 that
  // gives (-5, -1): plain centring may leave the screen, while the raised form stops at row 0.
  const struct {
    int width, height;
    std::pair<int, int> plain, raised, hidden;
  } sizes[] = {
      {300, 100, {130, 45}, {135, 37}, {145, 48}},
      {81, 26, {20, 8}, {25, 0}, {35, 11}},
      {30, 8, {-5, -1}, {0, 0}, {10, 2}},  // too small: centred all the same
  };
  // A message box is up while the screen changes.
  vt.Checkpoint([&] { rt.MessageBox("centred", 0, "Box"); });
  for (const auto& c : sizes) {
    // These checkpoints run in the message box's loop, which was opened by the checkpoint before
    // them, inside the modal loop of p.
    vt.Resize(c.width, c.height).Checkpoint([&, c] {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
      EXPECT_EQ(std::make_pair(p.Left(), p.Top()), c.plain);
      EXPECT_EQ(std::make_pair(r.Left(), r.Top()), c.raised);
      EXPECT_EQ(std::make_pair(h.Left(), h.Top()), c.hidden);
      EXPECT_EQ(std::make_pair(q.Left(), q.Top()), std::make_pair(3, 9)) << "placed by its code";
      const std::optional<screen::Point> title = vt.Find(" Box ");
      ASSERT_TRUE(title);
      const ui::Form* box = rt.ActiveForm();
      ASSERT_NE(box, nullptr);
      // Unlike the plain form, a message box is never placed left of or above the screen, so its
      // title stays visible when the screen is too small.
      EXPECT_EQ(box->Left(), std::max(0, (c.width - box->Width()) / 2));
      EXPECT_EQ(box->Top(), std::max(0, (c.height - box->Height()) / 2));
      EXPECT_EQ(title->y, box->Top());
    });
  }
  // Enter closes the box and lets its checkpoint return. After that the loop of p can reach the
  // step that hides it.
  vt.Key(term::key::Enter);
  HideWhenReached(p);
  p.Show(true);
  EXPECT_TRUE(vt.ScriptDone());
}

// The windows of the program are larger than a small terminal: centred, they start
// above and left of the screen. Resizing with a modal dialog and a message box up, and
// the mouse anywhere, must neither fail nor lose a window.
TEST_F(RuntimeServicesTest, WindowsLargerThanATinyScreenSurviveResizesWithDialogsUp) {
  term::VirtualTerminal tiny(20, 5);
  ui::Runtime small(tiny, tiny);
  using ui::ControlKind;
  // The position is worked out once, from the size the small runtime has now: 77 columns on 20
  // give (20 - 77) / 2 = -28, and 20 rows on 5 give -7.
  const auto centred = [&](std::string_view name, int width, int height, bool controlBox,
                           std::vector<ui::ControlLayout> controls) {
    return ui::FormLayout{.name = name, .caption = name, .tag = "",
                        .left = (small.ScreenWidth() - width) / 2,
                        .top = (small.ScreenHeight() - height) / 2, .width = width,
                        .height = height, .controlBox = controlBox,
                        .controls = std::move(controls)};
  };
  ui::ControlLayout cancel = ButtonLayout("cmdCancel", 40, 5, 12, "Cancel", 2);
  cancel.isCancel = true;
  const ui::FormLayout layouts[] = {
      centred("frmWindow", 77, 20, false,
              {{.kind = ControlKind::PictureBox, .name = "pctText", .left = 0, .top = 3,
                .width = 75, .height = 15, .tabIndex = 0, .tabStop = true, .autoRedraw = true},
               {.kind = ControlKind::VScrollBar, .name = "vscText", .attached = true,
                .min = 1, .max = 100, .value = 1}}),
      centred("frmDialog", 55, 18, true,
              {{.kind = ControlKind::ListBox, .name = "lstTopics", .left = 1, .top = 2,
                .width = 37, .height = 14, .tabIndex = 1, .tabStop = true, .sorted = true},
               {.kind = ControlKind::TextBox, .name = "txtArea", .left = 1, .top = 2,
                .width = 45, .height = 14, .tabIndex = 0, .tabStop = true, .border = true,
                .multiLine = true, .scrollBars = true},
               cancel}),
      centred("frmPad", 75, 23, false, {ButtonLayout("cmdKey", 1, 3, 5, "7", 0)}),
  };
  ui::FormHandlers handlers[3];
  // The Click handler reads this pointer when it fires. It is set before the loop starts, so no
  // input can meet it while it is null.
  ui::Form* dialog = nullptr;
  handlers[1].controls.emplace_back("cmdCancel", ui::ControlHandlers{});
  // Hiding the dialog ends its own modal Show. Escape gets here through the button's isCancel.
  handlers[1].controls.back().second.Click = [&](int) { dialog->Hide(); };
  for (int i = 0; i < 3; ++i) small.Register(layouts[i], handlers[i]);
  ui::Form& window = small.Touch("frmWindow");
  // The pad is shown before the window, which lies on top and has to be active again once the
  // dialog has gone.
  small.Touch("frmPad").Show();
  window.Show();
  dialog = &small.Touch("frmDialog");
  auto& topics = dialog->Get<ui::ListBox>("lstTopics");
  // The topics are added from 50 down to 1 to a sorted list. They are far more than its 14 rows
  // can show, so the wheel has something to scroll.
  for (int i = 0; i < 50; ++i) topics.AddItem("Topic " + std::to_string(50 - i));
  dialog->Find("txtArea").SetText("one\r\ntwo\r\nthree");

  const std::pair<int, int> sizes[] = {{20, 5}, {80, 25}, {20, 5}, {3, 2}, {1, 1}, {80, 24}, {20, 5}};
  std::vector<std::string> seen;
  // Notes the screen size and the active form, so a window lost or closed too early changes the
  // list compared at the end.
  const auto note = [&] {
    seen.push_back(std::to_string(tiny.Screen().Width()) + "x" +
                   std::to_string(tiny.Screen().Height()) + " " + small.ActiveForm()->Caption());
  };
  // Three modal loops end up nested: the window's runs this checkpoint, the dialog's runs the next
  // one, and the message box's plays the resizes. They end in the opposite order.
  tiny.Checkpoint([&] { dialog->Show(true); });
  tiny.Checkpoint([&] { small.MessageBox("A message that the tiny screen cannot hold", 0, "Help"); });
  for (const auto& [w, h] : sizes) {
    tiny.Resize(w, h);
    // On the small screens the mouse tries every cell and one beyond each edge (on a
    // large one it would reach the OK button).
    for (int y = -1; w <= 20 && y <= h; ++y) {
      for (int x = -1; x <= w; ++x) {
        // On 20 by 5 the loops visit columns -1 to 20 and rows -1 to 5, 154 points. The wheel
        // alternates its direction from point to point, and each drag ends at the mirrored point,
        // which may also lie off the screen.
        tiny.Click(x, y).Wheel(x, y, (x + y) % 2 == 0).Drag(x, y, w - x, h - y);
      }
    }
    tiny.Checkpoint(note);
  }
  tiny.Key(term::key::Enter).Checkpoint(note);   // closes the message box
  tiny.Key(term::key::Escape).Checkpoint(note);  // the dialog's Cancel button
  // The same two steps as HideWhenReached, written out because that helper puts them on the
  // fixture's terminal, not on this one.
  tiny.Checkpoint([&] { window.Hide(); }).Key(kUnusedKey);
  // The whole script plays in this call. An empty result means that no runtime error came out of
  // any of the nested loops.
  EXPECT_EQ(RaisedBy([&] { window.Show(true); }), std::nullopt);
  EXPECT_TRUE(tiny.ScriptDone());
  // Seven notes with the message box active, one per size, then the dialog and the window as each
  // modal level closes.
  EXPECT_EQ(seen, (std::vector<std::string>{"20x5 Help", "80x25 Help", "20x5 Help", "3x2 Help",
                                            "1x1 Help", "80x24 Help", "20x5 Help",
                                            "20x5 frmDialog", "20x5 frmWindow"}));
}

TEST_F(RuntimeServicesTest, TheClipboardIsKeptAndHandedToTheTerminal) {
  // The text has to arrive in both places, the runtime's own copy and the terminal's clipboard.
  rt.SetClipboardText("copied text");
  EXPECT_EQ(rt.ClipboardText(), "copied text");
  EXPECT_EQ(vt.Clipboard(), "copied text");
}

TEST_F(RuntimeServicesTest, PrintLineGoesToThePrintTargetWhileItsFormLives) {
  // No target has been set yet, so printing raises an error and the text is not silently dropped.
  EXPECT_EQ(RaisedBy([&] { rt.PrintLine("nowhere"); }), lang::ErrorCode::IllegalFunctionCall);
  ui::Form& f = ShowForm(0, 0, 30, 8);
  auto& box = f.Get<ui::PictureBox>("pctOut");
  rt.PrintTarget(box);
  rt.PrintLine("first");
  rt.PrintLine("second");
  EXPECT_EQ(box.Image().RowText(0).substr(0, 5), "first");
  EXPECT_EQ(box.Image().RowText(1).substr(0, 6), "second");

  // Once its form is unloaded and gone, printing fails instead of writing into freed memory.
  rt.Unload("frmShown");
  Declare({.name = "frmOther", .caption = "", .tag = "", .left = 0, .top = 0, .width = 10,
           .height = 4, .controls = {}});
  RegisterAll();
  // A second form is run through a modal loop after the unload, so the late print is tried once
  // the runtime has gone on working without the first form. The reference box is no longer valid
  // here.
  ui::Form& other = rt.Touch("frmOther");
  HideWhenReached(other);
  other.Show(true);
  EXPECT_EQ(RaisedBy([&] { rt.PrintLine("late"); }), lang::ErrorCode::IllegalFunctionCall);
}

TEST_F(RuntimeServicesTest, TheCurrentRuntimeIsTheNewestThatLives) {
  EXPECT_EQ(&ui::Runtime::Current(), &rt);
  {
    // The inner runtime is declared after its terminal and so is destroyed before it. Leaving the
    // block has to make the fixture's runtime the current one again.
    term::VirtualTerminal other;
    ui::Runtime inner(other, other);
    EXPECT_EQ(&ui::Runtime::Current(), &inner);
    EXPECT_EQ(ui::ScreenWidth(), 80);
  }
  EXPECT_EQ(&ui::Runtime::Current(), &rt);
}

}  // namespace
}  // namespace qx::test
