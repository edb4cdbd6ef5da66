// The 48 conversion buttons and the category buttons that switch their panels.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calc/conversion_table.h"
#include "calc/calc_fixture.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"
#include "platform/ui/button.h"
#include "platform/ui/picturebox.h"

namespace qx::calc::test {
namespace {

// What a button must be and do, written out apart from the calculator's own conversion table, so
// that a wrong entry there cannot confirm itself.
struct ButtonCase {
  const char* panel;
  const char* button;
  int element;
  const char* caption;
  char operation;      // '*' or '/'
  // Serves both as keys to type and as the readout to expect, so it has no zero before the point:
  // the result of a conversion reads ".2248", not "0.2248".
  const char* factor;  // as the language writes it
};

// Per panel, with its buttons top to bottom (Force: left column, then right).
constexpr ButtonCase kButtons[] = {
    {"ForcePicture", "ForcekNdaN", 0, "kN->daN", '*', "100"},
    {"ForcePicture", "ForcekNN", 2, "kN->N", '*', "1000"},
    {"ForcePicture", "ForcekNlbf", 4, "kN->lbf", '*', "224.8"},
    {"ForcePicture", "ForcedaNN", 6, "daN->N", '*', "10"},
    {"ForcePicture", "ForcedaNlbf", 8, "daN->lbf", '*', "2.248"},
    {"ForcePicture", "ForceNlbf", 10, "N->lbf", '*', ".2248"},
    {"ForcePicture", "ForcedaNkN", 1, "daN->kN", '/', "100"},
    {"ForcePicture", "ForceNkN", 3, "N->kN", '/', "1000"},
    {"ForcePicture", "ForcelbfkN", 5, "lbf->kN", '/', "224.8"},
    {"ForcePicture", "ForceNdaN", 7, "N->daN", '/', "10"},
    {"ForcePicture", "ForcelbfdaN", 9, "lbf->daN", '/', "2.248"},
    {"ForcePicture", "ForcelbfN", 11, "lbf->N", '/', ".2248"},
    {"PressurePicture", "PressureMPabar", 1, "MPa->bar", '*', "10"},
    {"PressurePicture", "PressurebarMPa", 0, "bar->MPa", '/', "10"},
    {"PressurePicture", "PressureMPapsi", 0, "MPa->psi", '*', "145"},
    {"PressurePicture", "PressurepsiMPa", 0, "psi->MPa", '/', "145"},
    {"PressurePicture", "Pressurebarpsi", 0, "bar->psi", '*', "14.5"},
    {"PressurePicture", "Pressurepsibar", 0, "psi->bar", '/', "14.5"},
    {"PowerPicture", "PowerkWHP", 0, "kW->HP", '/', ".746"},
    {"PowerPicture", "PowerHPkW", 1, "HP->kW", '*', ".746"},
    {"PowerPicture", "PowerkWBTUm", 1, "kW->BTU/min", '/', ".017586"},
    {"PowerPicture", "PowerBTUmkW", 1, "BTU/min->kW", '*', ".017586"},
    {"PowerPicture", "PowerHPBTUm", 1, "HP->BTU/min", '*', "42.4"},
    {"PowerPicture", "PowerBTUmHP", 1, "BTU/min->HP", '/', "42.4"},
    {"SpeedPicture", "Speedmminch", 1, "mm/sec->inch/sec", '/', "25.4"},
    {"SpeedPicture", "Speedinchmm", 0, "inch/sec->mm/sec", '*', "25.4"},
    {"SpeedPicture", "SpeedmmFt", 0, "mm/sec->Ft/min", '/', "5.08"},
    {"SpeedPicture", "SpeedFtmm", 0, "Ft/min->mm/sec", '*', "5.08"},
    {"SpeedPicture", "SpeedinchFt", 0, "inch/sec->Ft/min", '*', "5"},
    {"SpeedPicture", "SpeedFtinch", 0, "Ft/min->inch/sec", '/', "5"},
    {"MassPicture", "MassKP", 0, "Kilogram->Pound", '*', "2.205"},
    {"MassPicture", "MassPK", 1, "Pound->Kilogram", '/', "2.205"},
    {"MassPicture", "MassKT", 1, "Kilogram->US Ton", '/', "907.2"},
    {"MassPicture", "MassTK", 1, "US Ton->Kilogram", '*', "907.2"},
    {"MassPicture", "MassPT", 1, "Pound->US Ton", '/', "2000"},
    {"MassPicture", "MassTP", 1, "US Ton->Pound", '*', "2000"},
    {"FlowPicture", "FlowLitgUS", 1, "Lit/min->gpm(US)", '/', "3.785"},
    {"FlowPicture", "FlowgUSLit", 0, "gpm(US)->Lit/min", '*', "3.785"},
    {"FlowPicture", "FlowLitgUK", 0, "Lit/min->gpm(UK)", '/', "4.541"},
    {"FlowPicture", "FlowgUKLit", 0, "gpm(UK)->Lit/min", '*', "4.541"},
    {"FlowPicture", "FlowgUSgUK", 0, "gpm(US)->gpm(UK)", '/', "1.2"},
    {"FlowPicture", "FlowgUKgUS", 0, "gpm(UK)->gpm(US)", '*', "1.2"},
    {"DistancePicture", "DistanceMI", 0, "Millimeter->Inch", '/', "25.4"},
    {"DistancePicture", "DistanceIM", 1, "Inch->Millimeter", '*', "25.4"},
    {"DistancePicture", "DistanceMF", 1, "Millimeter->Foot", '/', "304.79"},
    {"DistancePicture", "DistanceFM", 1, "Foot->Millimeter", '*', "304.79"},
    {"DistancePicture", "DistanceIF", 1, "Inch->Foot", '/', "12"},
    {"DistancePicture", "DistanceFI", 1, "Foot->Inch", '*', "12"},
};

using ConversionTest = CalcTest;

// A multiplying button turns 1 into its factor, a dividing one turns its factor into 1:
// either shows a wrong factor or the wrong operation at once.
TEST_F(ConversionTest, EveryButtonConvertsByItsFactor) {
  std::size_t conversions = 0;
  for (const Category& category : Categories()) conversions += category.conversions.size();
  // A conversion added to the calculator without a case here fails at this point. Only the number
  // is compared; the loop below checks that the buttons are the right ones.
  ASSERT_EQ(std::size(kButtons), conversions);
  Open();
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.caption);
    // Looked up by name and element together, since some buttons, such as PressureMPabar, are
    // element 1.
    auto& button = frmCalc->Get<ui::Button>(c.button, c.element);
    EXPECT_EQ(button.Caption(), c.caption);
    ASSERT_NE(button.Container(), nullptr);
    EXPECT_EQ(button.Container()->Name(), c.panel);

    // For kN->daN, 1 is typed and 1 * 100 must read "100"; for daN->kN, "100" is typed and 100 /
    // 100 must read "1".
    const std::string value = c.operation == '*' ? "1" : c.factor;
    // The clear is needed because digits typed after a conversion are appended to its result:
    // 3[kN->N]5 reads 30005. Press also brings up the button's panel before clicking it.
    Press("C" + value + "[" + c.caption + "]");
    EXPECT_EQ(ReadoutText(), c.operation == '*' ? c.factor : "1");
    // A conversion puts its result into the accumulator as well as the readout, which is why
    // 5+3[kN->N]= gives 3000 + 3000 = 6000 in the engine test. Leading blanks of the number's text
    // are dropped before comparing.
    EXPECT_EQ(lang::TrimLeft(lang::NumberToText(calculator.accumulator)), ReadoutText());
  }
}

TEST_F(ConversionTest, CategoryButtonsShowOnlyTheirPanel) {
  Open();
  // An addition left half done, so that a category button that touched the calculation would show
  // in the checks below or in the final result.
  Press("5+3");
  for (const Category& chosen : Categories()) {
    SCOPED_TRACE(chosen.button);
    ButtonNamed(chosen.button).Click();
    ButtonNamed(chosen.button).Click();  // a second click changes nothing
    for (const Category& other : Categories()) {
      // The loop includes the chosen panel, so exactly one has to be visible. The seven panels
      // share one place and size, 25 by 20 at 46, 1, and a second visible one would overlap it.
      EXPECT_EQ(frmCalc->Find(other.panel).Visible(), other.panel == chosen.panel) << other.panel;
    }
    EXPECT_EQ(ReadoutText(), "3");
    EXPECT_EQ(calculator.operand_count, 1);
    EXPECT_EQ(calculator.last_action, LastAction::Number);
    EXPECT_EQ(calculator.pending_operator, "+");
    // The focus must return to the key trap after the click, or the next typed key would go to the
    // category button.
    EXPECT_TRUE(frmCalc->Find("pctKeyTrap").HasFocus());
  }
  // The addition pending since before the clicks still completes: 5 + 3 = 8.
  Press("=");
  EXPECT_EQ(ReadoutText(), "8");
}

TEST_F(ConversionTest, OnlyTheForcePanelIsVisibleWhenTheWindowOpens) {
  Open();
  for (const Category& category : Categories()) {
    // Shown with the calculator's handlers bound, so this also covers what Load does to the
    // panels, unlike the layout test, which sees them before any handler runs.
    EXPECT_EQ(frmCalc->Find(category.panel).Visible(), category.panel == "ForcePicture")
        << category.panel;
  }
}

}  // namespace
}  // namespace qx::calc::test
