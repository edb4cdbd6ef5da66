// First focus and the tab order.
#include "platform/ui/picturebox.h"
#include "runtime_fixture.h"

namespace qx::test {
namespace {

using ui::ControlKind;
using ui::ControlLayout;

// The top is fixed at 4 and the width at 6, so pictures placed 10 columns apart do not overlap. A
// picture is a tab stop unless the last argument says otherwise.
ControlLayout Picture(std::string_view name, int left, int tabIndex, bool tabStop = true) {
  return {.kind = ControlKind::PictureBox, .name = name, .left = left, .top = 4, .width = 6,
          .height = 3, .tabIndex = tabIndex, .tabStop = tabStop};
}

// Works on a copy of the layout, so it can wrap a builder call inside a controls list.
ControlLayout Hidden(ControlLayout c) {
  c.visible = false;
  return c;
}

ControlLayout Disabled(ControlLayout c) {
  c.enabled = false;
  return c;
}

class FocusTest : public RuntimeTest {
 protected:
  // Returns the form loaded but still hidden, so the caller has to show it. The name can be
  // touched once its layout has been declared and registered.
  ui::Form& Load(std::vector<ControlLayout> controls) {
    Declare({.name = "frmFocus", .caption = "Focus", .tag = "", .left = 0, .top = 0,
             .width = 70, .height = 12, .controls = std::move(controls)});
    RegisterAll();
    return rt.Touch("frmFocus");
  }

  static std::string FocusName(const ui::Form& f) {
    // A form with nothing to focus has a null active control; "none" lets tests compare that case
    // as text.
    return f.ActiveControl() ? f.ActiveControl()->Name() : "none";
  }
};

// A picture box wins over buttons that precede it: with cmdA at 0, cmdB at 1 and pctTrap at 2, the
// focus starts on pctTrap. Among buttons alone the lowest tab index decides, so 1 beats 3.
TEST_F(FocusTest, FirstFocusPrefersTheFirstTabStopThatIsNotAButton) {
  struct Case {
    const char* what;
    std::vector<ControlLayout> controls;
    const char* expected;
  };
  const Case cases[] = {
      {"picture box after buttons in tab order",
       {ButtonLayout("cmdA", 0, 0, 6, "A", 0), ButtonLayout("cmdB", 8, 0, 6, "B", 1),
        Picture("pctTrap", 20, 2)},
       "pctTrap"},
      {"buttons only: the first in tab order, not in creation order",
       {ButtonLayout("cmdA", 0, 0, 6, "A", 3), ButtonLayout("cmdB", 8, 0, 6, "B", 1)},
       "cmdB"},
      {"invisible and disabled ones are passed over",
       {Hidden(Picture("pctHidden", 0, 0)), Disabled(Picture("pctOff", 10, 1)),
        ButtonLayout("cmdA", 0, 0, 6, "A", 2), Picture("pctOn", 20, 3)},
       "pctOn"},
      {"not a tab stop: never first",
       {Picture("pctNoStop", 0, 0, false), ButtonLayout("cmdA", 0, 0, 6, "A", 1)},
       "cmdA"},
      {"labels never",
       {LabelLayout("lblA", 0, 0, 5, 1, "&Label"), ButtonLayout("cmdA", 0, 0, 6, "A", 1)},
       "cmdA"},
      {"nothing can take the focus", {ButtonLayout("cmdA", 0, 0, 6, "A", 1, false)}, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term::VirtualTerminal terminal;
    // The cases share one form name, so each needs its own runtime to register it in.
    ui::Runtime runtime(terminal, terminal);
    const ui::FormLayout layout{.name = "frmFocus", .caption = "", .tag = "", .left = 0, .top = 0,
                            .width = 70, .height = 12, .controls = c.controls};
    const ui::FormHandlers handlers;
    runtime.Register(layout, handlers);
    ui::Form& f = runtime.Touch("frmFocus");
    f.Show();
    EXPECT_EQ(FocusName(f), c.expected);
  }
}

// By tab index the usable controls are pctA (0), cmdB (2) and cmdC (4). Three Tabs from pctA give
// cmdB, cmdC and, wrapping round, pctA; two Shift+Tabs then wrap back to cmdC and cmdB.
TEST_F(FocusTest, TabFollowsTabIndexSkippingWhatCannotTakeTheFocus) {
  ui::Form& f = Load({ButtonLayout("cmdC", 30, 0, 6, "C", 4), Picture("pctA", 0, 0),
                      ButtonLayout("cmdB", 20, 0, 6, "B", 2), Hidden(ButtonLayout("cmdH", 40, 0, 6, "H", 1)),
                      Disabled(ButtonLayout("cmdD", 50, 0, 6, "D", 3)),
                      ButtonLayout("cmdN", 60, 0, 6, "N", 5, false), LabelLayout("lblL", 0, 8, 5, 1, "L")});
  f.Show();
  std::vector<std::string> seen;
  vt.Key(term::key::Tab).Checkpoint([&] { seen.push_back(FocusName(f)); });
  vt.Key(term::key::Tab).Checkpoint([&] { seen.push_back(FocusName(f)); });
  vt.Key(term::key::Tab).Checkpoint([&] { seen.push_back(FocusName(f)); });
  vt.Key(term::key::Tab, term::shift::Shift).Checkpoint([&] { seen.push_back(FocusName(f)); });
  vt.Key(term::key::Tab, term::shift::Shift).Checkpoint([&] { seen.push_back(FocusName(f)); });
  HideWhenReached(f);
  // The queued keys have not run yet: they are played by the modal Show below, so the focus is
  // still where the first Show put it.
  EXPECT_EQ(FocusName(f), "pctA");
  f.Show(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"cmdB", "cmdC", "pctA", "cmdC", "cmdB"}));
}

// The key going down moves the focus, so the release belongs to the control that gained it. Tab
// from pctA logs a KeyUp on pctB with shift 0; Shift+Tab back logs one on pctA with shift 1.
TEST_F(FocusTest, TabReachesTheNewlyFocusedControlsKeyUp) {
  Layout& l = Declare({.name = "frmFocus", .caption = "", .tag = "", .left = 0, .top = 0,
                       .width = 70, .height = 12,
                       .controls = {Picture("pctA", 0, 0), Picture("pctB", 10, 1)}});
  Record(l, "pctA");
  Record(l, "pctB");
  RegisterAll();
  ui::Form& f = rt.Touch("frmFocus");
  vt.Key(term::key::Tab).Key(term::key::Tab, term::shift::Shift);
  HideWhenReached(f);
  f.Show(true);
  EXPECT_EQ(log, (std::vector<std::string>{"pctB_KeyUp 9 0", "pctA_KeyUp 9 1"}));
}

TEST_F(FocusTest, TheFocusLeavesAControlThatIsHiddenOrDisabled) {
  ui::Form& f = Load({Picture("pctA", 0, 0), Picture("pctB", 10, 1),
                      {.kind = ControlKind::PictureBox, .name = "pctPanel", .left = 30, .top = 0,
                       .width = 20, .height = 8, .tabIndex = 2, .tabStop = false},
                      {.kind = ControlKind::Button, .name = "cmdInside", .left = 1, .top = 1,
                       .width = 8, .height = 3, .caption = "In", .tabIndex = 3, .tabStop = true,
                       .container = "pctPanel"}});
  f.Show();
  ASSERT_EQ(FocusName(f), "pctA");
  f.Find("pctB").SetFocus();
  f.Find("pctB").SetVisible(false);
  EXPECT_EQ(FocusName(f), "pctA");
  f.Find("cmdInside").SetFocus();
  // The button's own visible flag is untouched; being inside a hidden container is enough to lose
  // the focus.
  f.Find("pctPanel").SetVisible(false);
  EXPECT_EQ(FocusName(f), "pctA") << "hiding a container moves the focus off its children";
  EXPECT_FALSE(f.Find("cmdInside").CanFocus());
  f.Find("pctA").SetEnabled(false);
  // pctA is disabled, pctB hidden and cmdInside in a hidden panel, so no candidate is left.
  EXPECT_EQ(FocusName(f), "none");
  EXPECT_EQ(RaisedBy([&] { f.Find("pctA").SetFocus(); }), lang::ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(RaisedBy([&] { f.Find("cmdInside").SetFocus(); }), lang::ErrorCode::IllegalFunctionCall);
  // Showing the panel is enough to make its button focusable again.
  f.Find("pctPanel").SetVisible(true);
  f.Find("cmdInside").SetFocus();
  EXPECT_TRUE(f.Find("cmdInside").HasFocus());
}

}  // namespace
}  // namespace qx::test
