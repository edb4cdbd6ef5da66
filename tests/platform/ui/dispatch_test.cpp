// The way of keys and mouse events to forms and controls.
#include "platform/ui/listbox.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/scrollbar.h"
#include "runtime_fixture.h"

namespace qx::test {
namespace {

using ui::ControlKind;
using ui::ControlLayout;
using Strings = std::vector<std::string>;

// A picture box that takes the focus but does nothing with keys itself, so what reaches it shows
// up in the log. With tabIndex 0 it is the first to have the focus.
ControlLayout Trap(int tabIndex = 0) {
  return {.kind = ControlKind::PictureBox, .name = "pctTrap", .left = 1, .top = 5, .width = 20,
          .height = 4, .tabIndex = tabIndex, .tabStop = true};
}

// The usual order is Form, then the handlers, then Load, then the input script, then Run. Screen
// positions come from At, so a test can name cells inside a control.
class DispatchTest : public RuntimeTest {
 protected:
  // The layout is returned so that a test can attach its handlers before Load registers it.
  Layout& Form(std::vector<ControlLayout> controls) {
    return Declare({.name = "frmTest", .caption = "Test", .tag = "", .left = kLeft, .top = kTop,
                    .width = 60, .height = 16, .controls = std::move(controls)});
  }
  ui::Form& Load() {
    RegisterAll();
    return rt.Touch("frmTest");
  }
  void Run(ui::Form& f) {
    // Queues the hide behind all the input scripted so far, so that the modal Show can return.
    HideWhenReached(f);
    f.Show(true);
  }
  // Screen cell of a control-local cell of a control placed on the form.
  static screen::Point At(const ControlLayout& c, int x = 0, int y = 0) {
    // The form's frame takes one cell, so client cell (0, 0) is screen cell (6, 3).
    return {kLeft + 1 + c.left + x, kTop + 1 + c.top + y};
  }
  void Click(screen::Point p) { vt.Click(p.x, p.y); }

  static constexpr int kLeft = 5, kTop = 2;
};

TEST_F(DispatchTest, KeysReachTheFocusedControlAsKeyPressThenKeyUp) {
  Layout& l = Form({Trap()});
  Record(l, "pctTrap");
  ui::Form& f = Load();
  vt.Char('a').Char('Q').Key(term::key::PageDown).Key(term::key::Enter).Key(term::key::Escape)
      .Key(term::key::Backspace).Alt('z').Key(term::key::Home, term::shift::Ctrl);
  Run(f);
  // KeyPress carries the character and KeyUp the key code with the shift state, where 1 is Shift,
  // 2 Ctrl and 4 Alt. Keys that type nothing, such as Page Down, Alt+Z and Ctrl+Home, give no
  // KeyPress.
  EXPECT_EQ(log, (Strings{"pctTrap_KeyPress 97", "pctTrap_KeyUp 65 0",
                          "pctTrap_KeyPress 81", "pctTrap_KeyUp 81 1",
                          "pctTrap_KeyUp 34 0",
                          "pctTrap_KeyPress 13", "pctTrap_KeyUp 13 0",
                          "pctTrap_KeyPress 27", "pctTrap_KeyUp 27 0",
                          "pctTrap_KeyPress 8", "pctTrap_KeyUp 8 0",
                          "pctTrap_KeyUp 90 4",
                          "pctTrap_KeyUp 36 2"}));
}

TEST_F(DispatchTest, AKeyPressHandlerCanSwallowOrChangeTheCharacter) {
  Layout& l = Form({ButtonLayout("cmdGo", 1, 1, 8, "Go", 0)});
  ui::ControlHandlers& go = Record(l, "cmdGo");
  int swallow = 1;
  // Replaces the recorder's own KeyPress, so these entries lack the control's name; Click and
  // KeyUp are still recorded.
  go.KeyPress = [&](int, int& ascii) {
    log.push_back("KeyPress " + std::to_string(ascii));
    // The count goes down for spaces alone. The first space finds 1 and is dropped, the second
    // finds 0 and passes. The line for 'x' comes after this one, so the space it makes isn't
    // counted.
    if (ascii == ' ' && swallow-- > 0) ascii = 0;
    if (ascii == 'x') ascii = ' ';
  };
  ui::Form& f = Load();
  vt.Key(term::key::Space).Key(term::key::Space).Char('x');
  Run(f);
  // The handler changes the character only: KeyUp still comes after a swallowed key, and 'x'
  // clicks as a space yet reports its own code 88.
  EXPECT_EQ(log, (Strings{"KeyPress 32", "cmdGo_KeyUp 32 0",  // swallowed: no click
                          "KeyPress 32", "cmdGo_Click", "cmdGo_KeyUp 32 0",
                          "KeyPress 120", "cmdGo_Click", "cmdGo_KeyUp 88 0"}));
}

TEST_F(DispatchTest, ASwallowedKeyNeverReachesTheControl) {
  Layout& l = Form({{.kind = ControlKind::TextBox, .name = "txtEdit", .left = 1, .top = 1,
                     .width = 20, .height = 1, .tabIndex = 0, .tabStop = true}});
  int swallow = 1;
  On(l, "txtEdit").KeyPress = [&](int, int& ascii) {
    // End types nothing and so never gets here, which leaves the one swallow for the first
    // Backspace.
    if (swallow-- > 0) ascii = 0;
  };
  ui::Form& f = Load();
  ui::Control& edit = f.Find("txtEdit");
  edit.SetText("abc");
  // End puts the caret behind "abc", so that a Backspace which does arrive has a letter to remove.
  vt.Key(term::key::End).Key(term::key::Backspace);
  // Looks between the two Backspaces, since the final text alone couldn't tell which of them was
  // swallowed.
  vt.Checkpoint([&] { EXPECT_EQ(edit.Text(), "abc"); });
  vt.Key(term::key::Backspace);
  Run(f);
  EXPECT_EQ(edit.Text(), "ab");
}

TEST_F(DispatchTest, EnterAndEscGoToTheDefaultAndCancelButtons) {
  ControlLayout ok = ButtonLayout("cmdOK", 1, 1, 8, "OK", 1);
  ok.isDefault = true;
  ControlLayout cancel = ButtonLayout("cmdCancel", 10, 1, 8, "Cancel", 2);
  cancel.isCancel = true;
  Layout& l = Form({Trap(0), ok, cancel, ButtonLayout("cmdOther", 20, 1, 8, "Other", 3)});
  for (const char* name : {"pctTrap", "cmdOK", "cmdCancel", "cmdOther"}) Record(l, name);
  ui::Form& f = Load();
  // The focus is on the picture box, and yet its recorder sees nothing of these two keys: the role
  // buttons take them whole.
  vt.Key(term::key::Enter).Key(term::key::Escape);
  // The focus has to change inside the script; done directly, it would change before the first two
  // keys are read.
  vt.Checkpoint([&] { f.Find("cmdOther").SetFocus(); }).Key(term::key::Enter).Key(term::key::Escape);
  vt.Checkpoint([&] {
    f.Find("pctTrap").SetFocus();
    // One role button is disabled and the other hidden, which covers both ways of putting one out
    // of use.
    f.Find("cmdOK").SetEnabled(false);
    f.Find("cmdCancel").SetVisible(false);
  });
  vt.Key(term::key::Enter).Key(term::key::Escape);
  Run(f);
  EXPECT_EQ(log, (Strings{
                     "cmdOK_Click", "cmdCancel_Click",
                     // A focused button takes Enter itself; Esc still means Cancel.
                     "cmdOther_KeyPress 13", "cmdOther_Click", "cmdOther_KeyUp 13 0",
                     "cmdCancel_Click",
                     // Disabled or hidden role buttons leave the keys to the focused control.
                     "pctTrap_KeyPress 13", "pctTrap_KeyUp 13 0",
                     "pctTrap_KeyPress 27", "pctTrap_KeyUp 27 0"}));
}

TEST_F(DispatchTest, AltLetterClicksAButtonAndALabelFocusesTheNextTabStop) {
  ControlLayout off = ButtonLayout("cmdOff", 20, 1, 8, "O&ff", 3);
  off.enabled = false;
  // Its tabIndex 5 follows the label's 4, which makes it the tab stop that the label's access key
  // leads to.
  ControlLayout list{.kind = ControlKind::ListBox, .name = "lstItems", .left = 30, .top = 5,
                   .width = 10, .height = 4, .tabIndex = 5, .tabStop = true};
  ControlLayout label = LabelLayout("lblItems", 30, 4, 10, 1, "&Items");
  label.tabIndex = 4;
  Layout& l = Form({Trap(0), ButtonLayout("cmdGo", 1, 1, 8, "&Go", 1), off, label, list});
  Record(l, "cmdGo");
  Record(l, "cmdOff");
  Record(l, "pctTrap");
  ui::Form& f = Load();
  // The letter's case makes no difference. The click also leaves the focus where it was, for the
  // Alt+F that follows is seen by the picture box.
  vt.Alt('g').Alt('G');
  vt.Alt('F');  // disabled: the key goes on to the focused control
  vt.Alt('i').Checkpoint([&] { EXPECT_TRUE(f.Find("lstItems").HasFocus()); });
  vt.Checkpoint([&] { f.Find("pctTrap").SetFocus(); });
  vt.Char('g');  // a plain letter is no access key
  Run(f);
  EXPECT_EQ(log, (Strings{"cmdGo_Click", "cmdGo_Click", "pctTrap_KeyUp 70 4",
                          "pctTrap_KeyPress 103", "pctTrap_KeyUp 71 0"}));
}

TEST_F(DispatchTest, NothingMoreReachesAFormThatAHandlerUnloadedOrHid) {
  Layout& l = Form({Trap()});
  ui::ControlHandlers& trap = Record(l, "pctTrap");
  trap.KeyPress = [&](int, int& ascii) {
    log.push_back("KeyPress " + std::to_string(ascii));
    // Both branches act in the middle of a key's delivery: its KeyUp is still to come when the
    // form goes away.
    if (ascii == 'u') rt.Unload("frmTest");
    if (ascii == 'h') rt.Touch("frmTest").Hide();
  };
  ui::Form& f = Load();
  vt.Char('h');
  // No hide is queued, because the handler itself ends the modal display.
  f.Show(true);
  EXPECT_EQ(log, (Strings{"KeyPress 104"}));
  log.clear();
  vt.Char('u');
  f.Show(true);
  // The form is gone after this display, so the next check asks the runtime by name and doesn't
  // use the reference.
  EXPECT_EQ(log, (Strings{"KeyPress 117"}));
  EXPECT_FALSE(rt.IsLoaded("frmTest"));
}

TEST_F(DispatchTest, ButtonsClickOnReleaseOverThemOnly) {
  const ControlLayout go = ButtonLayout("cmdGo", 1, 1, 8, "Go", 0);
  ControlLayout off = ButtonLayout("cmdOff", 12, 1, 8, "Off", 1);
  off.enabled = false;
  Layout& l = Form({go, off});
  Record(l, "cmdGo");
  Record(l, "cmdOff");
  ui::Form& f = Load();
  Click(At(go, 3, 1));
  Click(At(off, 3, 1));
  // Both points are counted from the button; the second is 20 columns across and 6 rows down, well
  // outside its 8 by 3 cells.
  const screen::Point from = At(go, 2, 1), away = At(go, 20, 6);
  vt.Drag(from.x, from.y, away.x, away.y);  // pressed, then let go elsewhere
  // The form starts at column 5 and row 2, so the screen's corner isn't part of it.
  vt.Click(0, 0);                           // the desktop
  Run(f);
  EXPECT_EQ(log, (Strings{"cmdGo_Click"}));
}

TEST_F(DispatchTest, TheTopmostEnabledControlUnderThePointerGetsTheClick) {
  const ControlLayout under = ButtonLayout("cmdUnder", 1, 1, 10, "Under", 0);
  const ControlLayout over = ButtonLayout("cmdOver", 5, 1, 10, "Over", 1);
  ControlLayout box{.kind = ControlKind::PictureBox, .name = "pctBox", .left = 1, .top = 6,
                  .width = 20, .height = 6, .tabIndex = 2, .tabStop = true, .border = true};
  ControlLayout inside = ButtonLayout("cmdInside", 2, 1, 8, "In", 3);
  // Its left and top now count from the client area of the picture box and not from the form's.
  inside.container = "pctBox";
  ControlLayout laterOff = ButtonLayout("cmdLaterOff", 30, 1, 8, "Off", 4);
  laterOff.enabled = false;
  const ControlLayout earlier = ButtonLayout("cmdEarlier", 30, 1, 8, "On", 5);
  // cmdLaterOff comes after cmdEarlier and covers the same cells, so the disabled button is the
  // one on top.
  Layout& l = Form({under, over, box, inside, earlier, laterOff});
  for (const char* n : {"cmdUnder", "cmdOver", "cmdInside", "cmdEarlier", "cmdLaterOff"}) Record(l, n);
  ui::Form& f = Load();
  // cmdUnder covers client columns 1 to 10 and cmdOver 5 to 14. This click falls on column 3, the
  // next one on column 6, which both cover.
  Click(At(under, 2, 1));   // only the lower button there
  Click(At(over, 1, 1));    // both: the later one lies on top
  // Each sum is the box's border, the child's own left or top, and one cell further into the
  // child.
  Click(At(box, 1 + 2 + 1, 1 + 1 + 1));  // a child lies inside its picture box
  Click(At(earlier, 2, 1)); // a disabled control on top lets the click through
  vt.Checkpoint([&] { EXPECT_TRUE(f.Find("cmdEarlier").HasFocus()); });
  // Column 15 lies to the right of the child, which covers columns 3 to 10 of the box.
  Click(At(box, 15, 4));    // the picture box itself takes the focus
  vt.Checkpoint([&] { EXPECT_TRUE(f.Find("pctBox").HasFocus()); });
  Run(f);
  EXPECT_EQ(log, (Strings{"cmdUnder_Click", "cmdOver_Click", "cmdInside_Click", "cmdEarlier_Click"}));
}

TEST_F(DispatchTest, DoubleClicksArePressesOnOneCellWithinTheDoubleClickTime) {
  ControlLayout list{.kind = ControlKind::ListBox, .name = "lstItems", .left = 1, .top = 1,
                   .width = 12, .height = 5, .tabIndex = 0, .tabStop = true};
  Layout& l = Form({list});
  ui::ControlHandlers& h = On(l, "lstItems");
  // Logs the text selected at that moment, so the entry also shows which item was hit.
  h.DoubleClick = [&](int) { log.push_back("double " + rt.Touch("frmTest").Find("lstItems").Text()); };
  ui::Form& f = Load();
  auto& items = f.Get<ui::ListBox>("lstItems");
  for (const char* item : {"alpha", "beta", "gamma"}) items.AddItem(item);
  // The form is shown and drawn before the script is written, because the positions of the items
  // are looked up on the screen.
  f.Show();
  rt.Redraw();
  ASSERT_TRUE(vt.Find("beta") && vt.Find("gamma"));
  const screen::Point beta = *vt.Find("beta");
  vt.DoubleClick(beta.x, beta.y);
  Click(beta);
  Click(beta);  // two separate clicks, far apart in time
  using Kind = term::MouseEvent::Kind;
  const screen::Point gamma = *vt.Find("gamma");
  // Two quick presses on different cells are no double click either.
  vt.Mouse({Kind::Press, 1, beta.x, beta.y, 0, 900000}).Mouse({Kind::Release, 1, beta.x, beta.y, 0, 900010});
  vt.Mouse({Kind::Press, 1, gamma.x, gamma.y, 0, 900100}).Mouse({Kind::Release, 1, gamma.x, gamma.y, 0, 900110});
  Run(f);
  EXPECT_EQ(log, (Strings{"double beta"}));
}

TEST_F(DispatchTest, TheWheelScrollsTheAttachedBarThreeSmallChangesANotch) {
  // The bar is attached to the form and has no position of its own; the wheel is turned over the
  // picture box instead.
  ControlLayout bar{.kind = ControlKind::VScrollBar, .name = "vscText", .attached = true,
                  .min = 1, .max = 20, .value = 1, .smallChange = 2};
  Layout& l = Form({Trap(), bar});
  Record(l, "vscText");
  ui::Form& f = Load();
  auto& v = f.Get<ui::ScrollBar>("vscText");
  const screen::Point over = At(Trap(), 3, 1);
  // A notch moves three times the small change of 2, so 1 becomes 7.
  vt.Wheel(over.x, over.y, false).Checkpoint([&] { EXPECT_EQ(v.Value(), 7); });
  // The steps go to 13 and 19, and the third would reach 25 but stops at the maximum of 20.
  vt.Wheel(over.x, over.y, false).Wheel(over.x, over.y, false).Wheel(over.x, over.y, false);
  vt.Checkpoint([&] { EXPECT_EQ(v.Value(), 20); });
  vt.Wheel(over.x, over.y, true).Checkpoint([&] { EXPECT_EQ(v.Value(), 14); });
  vt.Wheel(0, 0, true);  // outside the form
  Run(f);
  EXPECT_EQ(v.Value(), 14);
  // One entry for each new value: 7, 13, 19, 20 and 14. The notch outside the form adds none.
  EXPECT_EQ(log, (Strings{"vscText_Change", "vscText_Change", "vscText_Change",
                          "vscText_Change", "vscText_Change"}));
}

TEST_F(DispatchTest, WhileAModalFormRunsTheFormsBelowGetNoInput) {
  Layout& below = Declare({.name = "frmBelow", .caption = "Below", .tag = "", .left = 0, .top = 0,
                           .width = 40, .height = 10,
                           .controls = {ButtonLayout("cmdBelow", 1, 1, 10, "&Below", 0)}});
  Layout& top = Declare({.name = "frmTop", .caption = "Top", .tag = "", .left = 30, .top = 12,
                         .width = 30, .height = 8,
                         .controls = {ButtonLayout("cmdTop", 1, 1, 8, "&Top", 0)}});
  Record(below, "cmdBelow");
  Record(top, "cmdTop");
  RegisterAll();
  ui::Form& b = rt.Touch("frmBelow");
  ui::Form& t = rt.Touch("frmTop");
  b.Show();
  // The first click falls on cmdBelow, in plain view as the two forms don't overlap, so only the
  // modal loop can be what stops it. The last one falls on cmdTop.
  vt.Click(3, 2).Alt('b').Click(33, 14);
  HideWhenReached(t);
  t.Show(true);
  // Alt+B is no access key of the modal form: its focused button sees the key. Once the
  // modal form is hidden, the form below has the keyboard again.
  EXPECT_EQ(log, (Strings{"cmdTop_KeyUp 66 4", "cmdTop_Click",
                          "cmdBelow_KeyUp " + std::to_string(kUnusedKey) + " 0"}));
}

// Showing a form that a running modal loop shuts out (again, or after hiding it) does not
// lift it above the modal form: the keyboard and the title colours stay with the modal one.
TEST_F(DispatchTest, AFormBelowAModalOneShownAgainStaysBelowIt) {
  struct Case {
    const char* what;
    std::function<void(ui::Form&)> showAgain;
  } cases[] = {
      {"shown while visible", [](ui::Form& below) { below.Show(); }},
      {"hidden and shown", [](ui::Form& below) {
         below.Hide();
         below.Show();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with its own runtime, so the order of forms left by one doesn't carry over
    // to the next.
    term::VirtualTerminal terminal;
    ui::Runtime runtime(terminal, terminal);
    std::vector<std::string> seen;
    const ui::FormLayout belowLayout{.name = "frmBelow", .caption = "Below", .tag = "", .left = 0,
                                 .top = 0, .width = 40, .height = 10,
                                 .controls = {ButtonLayout("cmdBelow", 1, 1, 10, "Below", 0)}};
    // This form covers the lower right corner of the other one, so the overlap shows which of them
    // is on top.
    const ui::FormLayout topLayout{.name = "frmTop", .caption = "Top", .tag = "", .left = 30,
                               .top = 5, .width = 30, .height = 8,
                               .controls = {ButtonLayout("cmdTop", 1, 1, 8, "Top", 0)}};
    ui::FormHandlers belowHandlers, topHandlers;
    belowHandlers.controls.emplace_back("cmdBelow", ui::ControlHandlers{});
    belowHandlers.controls.back().second.KeyUp = [&](int, int&, int&) { seen.push_back("below"); };
    topHandlers.controls.emplace_back("cmdTop", ui::ControlHandlers{});
    // The reference points into the vector and stays valid because no further controls are added
    // to it.
    ui::ControlHandlers& top = topHandlers.controls.back().second;
    // The form below is shown again from inside the modal loop, in a handler of the modal form.
    top.Click = [&](int) { c.showAgain(runtime.Touch("frmBelow")); };
    top.KeyUp = [&](int, int&, int&) { seen.push_back("top"); };
    runtime.Register(belowLayout, belowHandlers);
    runtime.Register(topLayout, topHandlers);
    ui::Form& below = runtime.Touch("frmBelow");
    ui::Form& modal = runtime.Touch("frmTop");
    below.Show();
    terminal.Key(term::key::Enter).Checkpoint([&] {
      // Drops the KeyUp of the Enter that made the click, so the list holds only what the keys
      // after this checkpoint do.
      seen.clear();
      EXPECT_EQ(runtime.ActiveForm(), &modal);
      // Column 30 of row 5 is the modal form's corner and also lies inside the form below.
      EXPECT_EQ(terminal.Row(5).substr(30, 5), Glyphs("┌────")) << "the modal form lies on top";
    });
    // The last key comes once the modal form is hidden: the form below has it then.
    terminal.Key(term::key::Space).Checkpoint([&] { modal.Hide(); }).Key(kUnusedKey);
    modal.Show(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"top", "below"}));
    EXPECT_EQ(runtime.ActiveForm(), &below);
  }
}

TEST_F(DispatchTest, WhatAModalFormOpensStaysReachableWhateverLiesOnTop) {
  Layout& dialog = Declare({.name = "frmDialog", .caption = "Dialog", .tag = "", .left = 0,
                            .top = 0, .width = 40, .height = 10,
                            .controls = {ButtonLayout("cmdOpen", 1, 1, 10, "&Open", 0)}});
  Layout& tool = Declare({.name = "frmTool", .caption = "Tool", .tag = "", .left = 35, .top = 8,
                          .width = 30, .height = 8,
                          .controls = {ButtonLayout("cmdTool", 1, 1, 8, "Tool", 0)}});
  // A plain Show, not a modal one, so the tool window runs within the dialog's loop.
  On(dialog, "cmdOpen").Click = [&](int) { rt.Touch("frmTool").Show(); };
  Record(tool, "cmdTool");
  RegisterAll();
  ui::Form& d = rt.Touch("frmDialog");
  vt.Click(3, 2);                                   // opens the tool window over the dialog
  // The cell belongs to the dialog alone, below its button, so the click raises the form without
  // opening the tool window again.
  vt.Click(5, 8);                                   // raises the dialog above it
  vt.Checkpoint([&] { EXPECT_EQ(rt.ActiveForm(), &d); });
  // This lands on cmdTool, so it both raises the window and leaves the click in the log.
  vt.Click(40, 11);                                 // the tool window is still reachable
  vt.Checkpoint([&] { EXPECT_EQ(rt.ActiveForm(), &rt.Touch("frmTool")); });
  HideWhenReached(d);
  d.Show(true);
  // The key that ends the test goes to the tool window, now the topmost form.
  EXPECT_EQ(log, (Strings{"cmdTool_Click", "cmdTool_KeyUp " + std::to_string(kUnusedKey) + " 0"}));
}

// A modal display that begins while a mouse button is held takes the mouse away: the
// press is over, and nothing of it may linger in the control that had it.
TEST_F(DispatchTest, APressCutShortByAModalDisplayLeavesNothingHeld) {
  ControlLayout ok = ButtonLayout("cmdOK", 1, 1, 8, "OK", 1);
  ok.isDefault = true;
  const ControlLayout plain = ButtonLayout("cmdPlain", 12, 1, 8, "Plain", 2, false);
  // Value 30 is three sevenths of the way to 70. On rows 1 to 8, between the arrows, that is row
  // 4, where the thumb is pressed below.
  const ControlLayout bar{.kind = ControlKind::VScrollBar, .name = "vscBar", .left = 30, .top = 1,
                        .width = 1, .height = 10, .min = 0, .max = 70, .value = 30};
  const ControlLayout list{.kind = ControlKind::ListBox, .name = "lstItems", .left = 35, .top = 1,
                         .width = 12, .height = 5};
  Layout& l = Form({Trap(0), ok, plain, bar, list});
  // The message box runs its own modal loop inside this handler, which is what cuts the press
  // short.
  On(l, "cmdOK").Click = [&](int) { rt.MessageBox("Interrupted", 0, "Box"); };
  Record(l, "cmdPlain");
  ui::Form& f = Load();
  auto& items = f.Get<ui::ListBox>("lstItems");
  for (int i = 0; i < 10; ++i) items.AddItem("item" + std::to_string(i));
  auto& v = f.Get<ui::ScrollBar>("vscBar");
  using Kind = term::MouseEvent::Kind;
  const auto press = [&](screen::Point p) { vt.Mouse({Kind::Press, 1, p.x, p.y}); };
  const auto drag = [&](screen::Point p) { vt.Mouse({Kind::Drag, 1, p.x, p.y}); };
  const auto release = [&](screen::Point p) { vt.Mouse({Kind::Release, 1, p.x, p.y}); };
  // The first Enter reaches cmdOK as the default button and opens the box, the second closes it.
  // This needs the focus to stay off the other buttons, since a focused button takes Enter itself.
  const auto interrupt = [&] { vt.Key(term::key::Enter).Key(term::key::Enter); };

  press(At(plain, 3, 1));
  interrupt();
  // The release is over the pressed button and would be a click if the press still counted.
  release(At(plain, 3, 1));
  vt.Checkpoint([&] {
    // The top-left corner is light on a raised button and dark on a pressed one.
    EXPECT_EQ(CellAt(At(plain).x, At(plain).y).attr, screen::MakeAttr(15, 7)) << "raised again";
  });

  // Held on the thumb when the box came; later a press on the arrow and a drag along the
  // track: only the arrow's step.
  press(At(bar, 0, 4));
  interrupt();
  press(At(bar, 0, 9));
  // Were the thumb still held, the value would follow this drag up the track and not stay at 31.
  drag(At(bar, 0, 2));
  release(At(bar, 0, 2));
  vt.Checkpoint([&] { EXPECT_EQ(v.Value(), 31); });

  // Held on an item; later a press on the list's own arrow and a drag over the items.
  press(At(list, 3, 1));
  interrupt();
  // The list's last column holds its arrow; a press there scrolls by one item and leaves the
  // selection alone.
  press(At(list, list.width - 1, 3));
  drag(At(list, 3, 2));
  release(At(list, 3, 2));
  vt.Checkpoint([&] {
    // Item 0 was selected by the first press. A press still held would have moved the selection
    // with the drag.
    EXPECT_EQ(items.SelectedIndex(), 0);
    // The first row shows "item1" because the arrow scrolled the list by one.
    EXPECT_EQ(Row(At(list, 2, 1).y).substr(static_cast<size_t>(At(list, 2, 1).x), 5), "item1");
  });
  Run(f);
  // cmdPlain is the only recorded control, and its one press never became a click.
  EXPECT_EQ(log, Strings{});
}

}  // namespace
}  // namespace qx::test
