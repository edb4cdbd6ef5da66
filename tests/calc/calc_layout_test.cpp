// frmCalc as loaded, before any handler runs: every control in creation order with its
// geometry, caption, tab order, container and visibility.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_layout.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "support/expected_layout.h"
#include "support/layout_fixture.h"

namespace qx::calc::test {
namespace {

using ui::ControlKind;

using Expected = support::ExpectedControl;

constexpr ControlKind B = ControlKind::Button;
constexpr ControlKind P = ControlKind::PictureBox;

// A keypad button. The closing false keeps it out of the Tab order, which is why the tab indexes 2
// to 19 do not turn up in the walk of the tab order test.
Expected Key(const char* name, int element, int left, int top, int width, const char* caption,
             int tabIndex) {
  return {name, element, B, left, top, width, 3, caption, tabIndex, false};
}

// Left and top count from the panel's corner, not the window's: ForcekNdaN at 1, 0 belongs to a
// panel that itself lies at 46, 1.
Expected InPanel(const char* panel, const char* name, int element, int left, int top, int width,
                 const char* caption, int tabIndex) {
  return {name, element, B, left, top, width, 3, caption, tabIndex, true, true, true, 7, 0, panel};
}

// A picture box is a single control rather than an element of an array, hence the -1, and it has
// no caption to compare.
Expected Picture(const char* name, int left, int top, int width, int height, int tabIndex,
                 bool visible) {
  return {name, -1, P, left, top, width, height, nullptr, tabIndex, true, visible, true, 7, 0,
          "", true};
}

// The order of the entries is part of the expectation, so they must not be sorted by element or
// tab index: ConversionTemper, element 7, comes before ConversionForce, element 0, and ForcelbfN,
// element 11, is the first button of its panel. With the 12 force buttons and six for each of the
// other six panels, the list holds 48 conversion buttons.
std::vector<Expected> ExpectedControls() {
  std::vector<Expected> e = {
      {"lblReadout", -1, ControlKind::Label, 1, 0, 27, 3, "0", 21, false, true, true, 7, 0, "",
       true},
      Key("cmdNumber", 0, 1, 12, 10, "0", 10),
      Key("cmdNumber", 1, 1, 9, 5, "1", 11),
      Key("cmdNumber", 2, 6, 9, 5, "2", 12),
      Key("cmdNumber", 3, 11, 9, 5, "3", 13),
      Key("cmdNumber", 4, 1, 6, 5, "4", 14),
      Key("cmdNumber", 5, 6, 6, 5, "5", 15),
      Key("cmdNumber", 6, 11, 6, 5, "6", 16),
      Key("cmdNumber", 7, 1, 3, 5, "7", 17),
      Key("cmdNumber", 8, 6, 3, 5, "8", 18),
      Key("cmdNumber", 9, 11, 3, 5, "9", 19),
      Key("cmdDecimal", -1, 11, 12, 5, ".", 9),
      Key("cmdCancel", -1, 18, 3, 5, "&C", 2),
      Key("cmdCancelEntry", -1, 23, 3, 5, "C&E", 3),
      Key("cmdOperator", 0, 18, 6, 5, "+", 4),
      Key("cmdOperator", 1, 23, 6, 5, "-", 5),
      Key("cmdOperator", 2, 18, 9, 5, "*", 6),
      Key("cmdOperator", 3, 23, 9, 5, "/", 7),
      Key("cmdOperator", 4, 18, 12, 5, "=", 0),
      Key("cmdPercent", -1, 23, 12, 5, "%", 8),
      Picture("pctKeyTrap", 2, 22, 23, 2, 20, true),
      {"cmdCancelCalc", -1, B, 8, 15, 13, 3, "&Hide", 1, true},
      {"ConversionTemper", 7, B, 17, 18, 13, 3, "&Temperature", 29, true, false},
      {"ConversionForce", 0, B, 30, 0, 13, 3, "&Force", 22, true},
      {"ConversionPressure", 1, B, 30, 3, 13, 3, "&Pressure", 23, true},
      {"ConversionPower", 2, B, 30, 6, 13, 3, "Po&wer", 24, true},
      {"ConversionSpeed", 3, B, 30, 9, 13, 3, "&Speed", 25, true},
      {"ConversionMass", 4, B, 30, 12, 13, 3, "&Mass", 26, true},
      {"ConversionFlow", 5, B, 30, 15, 13, 3, "F&low", 27, true},
      {"ConversionDistance", 6, B, 30, 18, 13, 3, "&Distance", 28, true},
      Picture("ForcePicture", 46, 1, 25, 20, 30, true),
      Picture("PressurePicture", 46, 1, 25, 20, 43, false),
      Picture("PowerPicture", 46, 1, 25, 20, 50, false),
      Picture("SpeedPicture", 46, 1, 25, 20, 57, false),
      Picture("MassPicture", 46, 1, 25, 20, 64, false),
      Picture("FlowPicture", 46, 1, 25, 20, 71, false),
      Picture("DistancePicture", 46, 1, 25, 20, 78, false),
      InPanel("ForcePicture", "ForcelbfN", 11, 12, 15, 10, "lbf->N", 42),
      InPanel("ForcePicture", "ForcekNdaN", 0, 1, 0, 10, "kN->daN", 32),
      InPanel("ForcePicture", "ForcedaNkN", 1, 12, 0, 10, "daN->kN", 33),
      InPanel("ForcePicture", "ForcekNN", 2, 1, 3, 10, "kN->N", 34),
      InPanel("ForcePicture", "ForceNkN", 3, 12, 3, 10, "N->kN", 35),
      InPanel("ForcePicture", "ForcekNlbf", 4, 1, 6, 10, "kN->lbf", 36),
      InPanel("ForcePicture", "ForcelbfkN", 5, 12, 6, 10, "lbf->kN", 37),
      InPanel("ForcePicture", "ForcedaNN", 6, 1, 9, 10, "daN->N", 38),
      InPanel("ForcePicture", "ForceNdaN", 7, 12, 9, 10, "N->daN", 39),
      InPanel("ForcePicture", "ForcedaNlbf", 8, 1, 12, 10, "daN->lbf", 31),
      InPanel("ForcePicture", "ForcelbfdaN", 9, 12, 12, 10, "lbf->daN", 40),
      InPanel("ForcePicture", "ForceNlbf", 10, 1, 15, 10, "N->lbf", 41),
  };
  // The other panels: one column of six buttons, three rows apart.
  const struct {
    const char* panel;
    // The first tab index is one above the panel's own: PressurePicture has 43, its buttons take
    // 44 to 49, and PowerPicture goes on with 50. Left and width keep the column centred alike in
    // both sizes, as 3 + 17 + 3 and 2 + 19 + 2 both make 23.
    int left, width, firstTabIndex;
    struct {
      const char* name;
      // Not the row: the button in the first row may be element 1, as PressureMPabar is. The
      // element has to agree with the one that conversions_test.cpp uses to look the button up.
      int element;
      const char* caption;
    } buttons[6];
  } panels[] = {
      {"PressurePicture", 3, 17, 44,
       {{"PressureMPabar", 1, "MPa->bar"}, {"PressurebarMPa", 0, "bar->MPa"},
        {"PressureMPapsi", 0, "MPa->psi"}, {"PressurepsiMPa", 0, "psi->MPa"},
        {"Pressurebarpsi", 0, "bar->psi"}, {"Pressurepsibar", 0, "psi->bar"}}},
      {"PowerPicture", 3, 17, 51,
       {{"PowerkWHP", 0, "kW->HP"}, {"PowerHPkW", 1, "HP->kW"},
        {"PowerkWBTUm", 1, "kW->BTU/min"}, {"PowerBTUmkW", 1, "BTU/min->kW"},
        {"PowerHPBTUm", 1, "HP->BTU/min"}, {"PowerBTUmHP", 1, "BTU/min->HP"}}},
      {"SpeedPicture", 2, 19, 58,
       {{"Speedmminch", 1, "mm/sec->inch/sec"}, {"Speedinchmm", 0, "inch/sec->mm/sec"},
        {"SpeedmmFt", 0, "mm/sec->Ft/min"}, {"SpeedFtmm", 0, "Ft/min->mm/sec"},
        {"SpeedinchFt", 0, "inch/sec->Ft/min"}, {"SpeedFtinch", 0, "Ft/min->inch/sec"}}},
      {"MassPicture", 2, 19, 65,
       {{"MassKP", 0, "Kilogram->Pound"}, {"MassPK", 1, "Pound->Kilogram"},
        {"MassKT", 1, "Kilogram->US Ton"}, {"MassTK", 1, "US Ton->Kilogram"},
        {"MassPT", 1, "Pound->US Ton"}, {"MassTP", 1, "US Ton->Pound"}}},
      {"FlowPicture", 2, 19, 72,
       {{"FlowLitgUS", 1, "Lit/min->gpm(US)"}, {"FlowgUSLit", 0, "gpm(US)->Lit/min"},
        {"FlowLitgUK", 0, "Lit/min->gpm(UK)"}, {"FlowgUKLit", 0, "gpm(UK)->Lit/min"},
        {"FlowgUSgUK", 0, "gpm(US)->gpm(UK)"}, {"FlowgUKgUS", 0, "gpm(UK)->gpm(US)"}}},
      {"DistancePicture", 2, 19, 79,
       {{"DistanceMI", 0, "Millimeter->Inch"}, {"DistanceIM", 1, "Inch->Millimeter"},
        {"DistanceMF", 1, "Millimeter->Foot"}, {"DistanceFM", 1, "Foot->Millimeter"},
        {"DistanceIF", 1, "Inch->Foot"}, {"DistanceFI", 1, "Foot->Inch"}}},
  };
  for (const auto& p : panels) {
    for (int row = 0; row < 6; ++row) {
      const auto& b = p.buttons[row];
      // Appended after the force buttons, panel by panel, to keep creation order. The last row
      // starts at 3 * 5 = 15 and ends at 18, within the panel's height of 20.
      e.push_back(InPanel(p.panel, b.name, b.element, p.left, 3 * row, p.width, b.caption,
                          p.firstTabIndex + row));
    }
  }
  return e;
}

using CalcLayoutTest = support::LayoutTest<CalcLayout, 40>;

// The client area is the window less two columns and two rows for the frame: 75 - 2 = 73 and 23 -
// 2 = 21. The position 2, 2 holds only without the calculator's handlers; with them,
// CalcWindowPlacement expects 2, 1 on a screen of 80 by 25.
TEST_F(CalcLayoutTest, FormAttributes) {
  // name, caption, tag, left, top, width, height, client width, client height, control
  // box, AutoRedraw
  support::ExpectForm(Form(),
                      {"frmCalc", "Calculator", "Calculator", 2, 2, 75, 23, 73, 21, false, false});
}

TEST_F(CalcLayoutTest, ControlsInCreationOrder) {
  const ui::Form& form = runtime.Touch("frmCalc");
  // A fatal failure inside a helper ends only the helper, so it has to be caught here to stop the
  // test before the loop below.
  ASSERT_NO_FATAL_FAILURE(support::ExpectControls(form, ExpectedControls()));
  for (const auto& c : form.Controls()) {
    // The index is needed to tell apart elements that share a name, such as the ten of cmdNumber.
    SCOPED_TRACE(c->Name() + "(" + std::to_string(c->Index()) + ")");
    if (auto* label = dynamic_cast<const ui::Label*>(c.get())) {
      EXPECT_EQ(label->Align(), ui::Alignment::Right);
    }
    if (auto* button = dynamic_cast<const ui::Button*>(c.get())) {
      // Enter and Esc are left to the key trap, which takes them as equals and as clear, so no
      // button may claim either.
      EXPECT_FALSE(button->IsDefault());
      EXPECT_FALSE(button->IsCancel());
    }
  }
}

TEST_F(CalcLayoutTest, TabOrderStartsWithHideThenTheKeyTrap) {
  ui::Form& form = runtime.Touch("frmCalc");
  runtime.ShowModeless(form);
  ASSERT_NE(form.FirstFocus(), nullptr);
  EXPECT_EQ(form.FirstFocus()->Name(), "pctKeyTrap");
  // The key trap has the first focus although cmdCancelCalc has the lower tab index, 1 against 20.
  // The walk is therefore started from cmdCancelCalc by hand.
  form.Find("cmdCancelCalc").SetFocus();
  // Tab indexes 20, 22 to 28 and 30 to 32. The gaps are the readout label at 21 and the hidden
  // ConversionTemper at 29. ForcedaNlbf comes before ForcekNdaN because its index is 31 against
  // 32, although it was created later.
  const char* order[] = {"pctKeyTrap",      "ConversionForce", "ConversionPressure",
                         "ConversionPower", "ConversionSpeed", "ConversionMass",
                         "ConversionFlow",  "ConversionDistance", "ForcePicture",
                         "ForcedaNlbf",     "ForcekNdaN"};
  for (const char* name : order) {
    ui::Control* next = form.NextTabStop(false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), name);
    // The next stop is searched from the control that has the focus, so each step has to move it.
    next->SetFocus();
  }
}

// The key trap lies below the client area: nothing of it shows below the window.
TEST_F(CalcLayoutTest, ClientAreaShowsNoTraceOfTheKeyTrap) {
  ui::Form& form = runtime.Touch("frmCalc");
  runtime.Redraw();
  // The screen before the window is shown, as the reference for the rows that the window must
  // leave alone.
  const screen::ScreenBuffer desktop = vt.Screen();
  runtime.ShowModeless(form);
  runtime.Redraw();
  // The first row under the window. The key trap's top is 22 in a client area of 21 rows that
  // starts one row inside the frame, so without clipping it would begin exactly here.
  const int below = form.Top() + form.Height();
  for (int y = below; y < vt.Height(); ++y) {
    for (int x = 0; x < vt.Width(); ++x) {
      EXPECT_EQ(vt.Screen().At(x, y).ch, desktop.At(x, y).ch) << x << "," << y;
    }
  }
  // The bottom frame row is unbroken: the key trap draws nothing over it either.
  const std::string frame = vt.Row(below - 1);
  // Leaves out both corners, then requires the remaining 73 characters of a 75 wide window to
  // equal the first of them.
  EXPECT_EQ(frame.substr(form.Left() + 1, form.Width() - 2),
            std::string(form.Width() - 2, frame[form.Left() + 1]));
}

}  // namespace
}  // namespace qx::calc::test
