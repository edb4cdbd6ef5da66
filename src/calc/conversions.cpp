/*
 * Converts the number in the readout by one fixed factor and switches between the panels that
 * offer the conversions. Two constant tables drive this: calc_forms.cpp walks them once and binds
 * each button to the panel or factor of its row, so a click needs no search. The rows refer to
 * controls by name, and those names must match the ones in calc_layout.cpp. Each handler ends by
 * giving the focus back to the key trap.
 */
#include "calc/conversions.h"

#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "calc/readout.h"
#include "calc/state.h"

namespace qx::calc {
namespace {

// ShowCategory hides only the panels listed here. The panels lie on the same spot, so one without
// a row would stay visible along with the chosen one.
constexpr Category kCategories[] = {
    {"ConversionForce", "ForcePicture"},       {"ConversionPressure", "PressurePicture"},
    {"ConversionPower", "PowerPicture"},       {"ConversionSpeed", "SpeedPicture"},
    {"ConversionMass", "MassPicture"},         {"ConversionFlow", "FlowPicture"},
    {"ConversionDistance", "DistancePicture"},
};

constexpr Operation kTimes = Operation::Multiply;
constexpr Operation kBy = Operation::Divide;

// Opposite pairs share one factor. Some factors are deliberately the short values the
// calculator has always used (304.79, 4.541, 0.017586, 1.2).
constexpr Conversion kConversions[] = {
    {"ForcePicture", "ForcelbfN", kBy, 0.2248},
    {"ForcePicture", "ForcekNdaN", kTimes, 100},
    {"ForcePicture", "ForcedaNkN", kBy, 100},
    {"ForcePicture", "ForcekNN", kTimes, 1000},
    {"ForcePicture", "ForceNkN", kBy, 1000},
    {"ForcePicture", "ForcekNlbf", kTimes, 224.8},
    {"ForcePicture", "ForcelbfkN", kBy, 224.8},
    {"ForcePicture", "ForcedaNN", kTimes, 10},
    {"ForcePicture", "ForceNdaN", kBy, 10},
    {"ForcePicture", "ForcedaNlbf", kTimes, 2.248},
    {"ForcePicture", "ForcelbfdaN", kBy, 2.248},
    {"ForcePicture", "ForceNlbf", kTimes, 0.2248},
    {"PressurePicture", "PressureMPabar", kTimes, 10},
    {"PressurePicture", "PressurebarMPa", kBy, 10},
    {"PressurePicture", "PressureMPapsi", kTimes, 145},
    {"PressurePicture", "PressurepsiMPa", kBy, 145},
    {"PressurePicture", "Pressurebarpsi", kTimes, 14.5},
    {"PressurePicture", "Pressurepsibar", kBy, 14.5},
    {"PowerPicture", "PowerkWHP", kBy, 0.746},
    {"PowerPicture", "PowerHPkW", kTimes, 0.746},
    {"PowerPicture", "PowerkWBTUm", kBy, 0.017586},
    {"PowerPicture", "PowerBTUmkW", kTimes, 0.017586},
    {"PowerPicture", "PowerHPBTUm", kTimes, 42.4},
    {"PowerPicture", "PowerBTUmHP", kBy, 42.4},
    {"SpeedPicture", "Speedmminch", kBy, 25.4},
    {"SpeedPicture", "Speedinchmm", kTimes, 25.4},
    {"SpeedPicture", "SpeedmmFt", kBy, 5.08},
    {"SpeedPicture", "SpeedFtmm", kTimes, 5.08},
    {"SpeedPicture", "SpeedinchFt", kTimes, 5},
    {"SpeedPicture", "SpeedFtinch", kBy, 5},
    {"MassPicture", "MassKP", kTimes, 2.205},
    {"MassPicture", "MassPK", kBy, 2.205},
    {"MassPicture", "MassKT", kBy, 907.2},
    {"MassPicture", "MassTK", kTimes, 907.2},
    {"MassPicture", "MassPT", kBy, 2000},
    {"MassPicture", "MassTP", kTimes, 2000},
    {"FlowPicture", "FlowLitgUS", kBy, 3.785},
    {"FlowPicture", "FlowgUSLit", kTimes, 3.785},
    {"FlowPicture", "FlowLitgUK", kBy, 4.541},
    {"FlowPicture", "FlowgUKLit", kTimes, 4.541},
    {"FlowPicture", "FlowgUSgUK", kBy, 1.2},
    {"FlowPicture", "FlowgUKgUS", kTimes, 1.2},
    {"DistancePicture", "DistanceMI", kBy, 25.4},
    {"DistancePicture", "DistanceIM", kTimes, 25.4},
    {"DistancePicture", "DistanceMF", kBy, 304.79},
    {"DistancePicture", "DistanceFM", kTimes, 304.79},
    {"DistancePicture", "DistanceIF", kBy, 12},
    {"DistancePicture", "DistanceFI", kTimes, 12},
};

}  // namespace

// The click handlers keep references to single rows, which stay valid because the arrays have
// static storage.
std::span<const Category> Categories() { return kCategories; }
std::span<const Conversion> Conversions() { return kConversions; }

void ShowCategory(std::string_view panel) {
  for (const Category& category : kCategories) {
    // The chosen panel is skipped, so clicking the category that is already open does not hide its
    // panel and show it again.
    if (category.panel != panel) frmCalc->Find(category.panel).SetVisible(false);
  }
  frmCalc->Find(panel).SetVisible(true);
  FocusKeyTrap();
}

// With 24 in the readout, Divide and a factor of 12 give 2, which is both shown and kept as the
// accumulator.
void ConvertReadout(Operation operation, double factor) {
  double converted = 0;
  const bool computed = TrapOverflow([&] {
    // Held as long double so that the product or quotient is formed in extended precision and
    // rounded once, in Store. Overflow raised by the parsing is trapped here too.
    const long double value = ParseReadout();
    converted = Store(operation == Operation::Multiply ? value * factor : value / factor);
  });
  // After an overflow neither the accumulator nor the readout has been touched, so the user still
  // sees the number that was to be converted.
  if (computed) {
    dblAccumulator = converted;
    ShowNumber(dblAccumulator);
  }
  FocusKeyTrap();
}

void Panel_MouseUp() { FocusKeyTrap(); }

}  // namespace qx::calc
