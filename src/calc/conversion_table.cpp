/*
 * Keeps the unit conversions as constant arrays, one per category, which kCategories joins to
 * their category button and panel. Categories() hands out a view of that table, so a reader goes
 * from category to conversions without copying, and the views stay valid for the whole run. Rows
 * are filled by position and must keep the field order of Conversion and Category: left and top
 * swapped would still compile.
 */
#include "calc/conversion_table.h"

namespace qx::calc {
namespace {

// For a factor that counts target units in one source unit: 2 kN * 1000 = 2000 N.
constexpr Operation kTimes = Operation::Multiply;
// For a factor that counts source units in one target unit: 50.8 mm / 25.4 = 2 inches.
constexpr Operation kBy = Operation::Divide;

// Opposite pairs share one factor. Some factors are deliberately the short values the
// calculator has always used (304.79, 4.541, 0.017586, 1.2).
//
// Columns: button, element, caption, operation, factor; left, top and tab index in the
// panel. The Force buttons stand in two columns and the last one is made first; the
// other panels hold one column, made top to bottom.
constexpr Conversion kForce[] = {
    {"ForcelbfN", 11, "lbf->N", kBy, 0.2248, 12, 15, 42},
    {"ForcekNdaN", 0, "kN->daN", kTimes, 100, 1, 0, 32},
    {"ForcedaNkN", 1, "daN->kN", kBy, 100, 12, 0, 33},
    {"ForcekNN", 2, "kN->N", kTimes, 1000, 1, 3, 34},
    {"ForceNkN", 3, "N->kN", kBy, 1000, 12, 3, 35},
    {"ForcekNlbf", 4, "kN->lbf", kTimes, 224.8, 1, 6, 36},
    {"ForcelbfkN", 5, "lbf->kN", kBy, 224.8, 12, 6, 37},
    {"ForcedaNN", 6, "daN->N", kTimes, 10, 1, 9, 38},
    {"ForceNdaN", 7, "N->daN", kBy, 10, 12, 9, 39},
    {"ForcedaNlbf", 8, "daN->lbf", kTimes, 2.248, 1, 12, 31},
    {"ForcelbfdaN", 9, "lbf->daN", kBy, 2.248, 12, 12, 40},
    {"ForceNlbf", 10, "N->lbf", kTimes, 0.2248, 1, 15, 41},
};

// 145 is 10 * 14.5, so going through bar agrees with the direct button: 2 MPa, 20 bar, 290 psi.
constexpr Conversion kPressure[] = {
    {"PressureMPabar", 1, "MPa->bar", kTimes, 10, 3, 0, 44},
    {"PressurebarMPa", 0, "bar->MPa", kBy, 10, 3, 3, 45},
    {"PressureMPapsi", 0, "MPa->psi", kTimes, 145, 3, 6, 46},
    {"PressurepsiMPa", 0, "psi->MPa", kBy, 145, 3, 9, 47},
    {"Pressurebarpsi", 0, "bar->psi", kTimes, 14.5, 3, 12, 48},
    {"Pressurepsibar", 0, "psi->bar", kBy, 14.5, 3, 15, 49},
};

// 42.4 is a rounded factor: 10 HP give 424 BTU/min directly, but about 424.2 by way of 7.46 kW.
constexpr Conversion kPower[] = {
    {"PowerkWHP", 0, "kW->HP", kBy, 0.746, 3, 0, 51},
    {"PowerHPkW", 1, "HP->kW", kTimes, 0.746, 3, 3, 52},
    {"PowerkWBTUm", 1, "kW->BTU/min", kBy, 0.017586, 3, 6, 53},
    {"PowerBTUmkW", 1, "BTU/min->kW", kTimes, 0.017586, 3, 9, 54},
    {"PowerHPBTUm", 1, "HP->BTU/min", kTimes, 42.4, 3, 12, 55},
    {"PowerBTUmHP", 1, "BTU/min->HP", kBy, 42.4, 3, 15, 56},
};

// The three factors agree, as 5 * 5.08 = 25.4: 254 mm/sec is 50 Ft/min directly or through 10
// inch/sec.
constexpr Conversion kSpeed[] = {
    {"Speedmminch", 1, "mm/sec->inch/sec", kBy, 25.4, 2, 0, 58},
    {"Speedinchmm", 0, "inch/sec->mm/sec", kTimes, 25.4, 2, 3, 59},
    {"SpeedmmFt", 0, "mm/sec->Ft/min", kBy, 5.08, 2, 6, 60},
    {"SpeedFtmm", 0, "Ft/min->mm/sec", kTimes, 5.08, 2, 9, 61},
    {"SpeedinchFt", 0, "inch/sec->Ft/min", kTimes, 5, 2, 12, 62},
    {"SpeedFtinch", 0, "Ft/min->inch/sec", kBy, 5, 2, 15, 63},
};

// A US ton is 2000 pounds directly, but 907.2 * 2.205 = 2000.376 through kilograms.
constexpr Conversion kMass[] = {
    {"MassKP", 0, "Kilogram->Pound", kTimes, 2.205, 2, 0, 65},
    {"MassPK", 1, "Pound->Kilogram", kBy, 2.205, 2, 3, 66},
    {"MassKT", 1, "Kilogram->US Ton", kBy, 907.2, 2, 6, 67},
    {"MassTK", 1, "US Ton->Kilogram", kTimes, 907.2, 2, 9, 68},
    {"MassPT", 1, "Pound->US Ton", kBy, 2000, 2, 12, 69},
    {"MassTP", 1, "US Ton->Pound", kTimes, 2000, 2, 15, 70},
};

// 1.2 counts US gallons in one UK gallon, so US to UK divides: 12 / 1.2 = 10.
constexpr Conversion kFlow[] = {
    {"FlowLitgUS", 1, "Lit/min->gpm(US)", kBy, 3.785, 2, 0, 72},
    {"FlowgUSLit", 0, "gpm(US)->Lit/min", kTimes, 3.785, 2, 3, 73},
    {"FlowLitgUK", 0, "Lit/min->gpm(UK)", kBy, 4.541, 2, 6, 74},
    {"FlowgUKLit", 0, "gpm(UK)->Lit/min", kTimes, 4.541, 2, 9, 75},
    {"FlowgUSgUK", 0, "gpm(US)->gpm(UK)", kBy, 1.2, 2, 12, 76},
    {"FlowgUKgUS", 0, "gpm(UK)->gpm(US)", kTimes, 1.2, 2, 15, 77},
};

// A foot taken to millimeters and on to inches gives about 11.9996, as 304.79 / 25.4 is just under
// 12.
constexpr Conversion kDistance[] = {
    {"DistanceMI", 0, "Millimeter->Inch", kBy, 25.4, 2, 0, 79},
    {"DistanceIM", 1, "Inch->Millimeter", kTimes, 25.4, 2, 3, 80},
    {"DistanceMF", 1, "Millimeter->Foot", kBy, 304.79, 2, 6, 81},
    {"DistanceFM", 1, "Foot->Millimeter", kTimes, 304.79, 2, 9, 82},
    {"DistanceIF", 1, "Inch->Foot", kBy, 12, 2, 12, 83},
    {"DistanceFI", 1, "Foot->Inch", kTimes, 12, 2, 15, 84},
};

// Columns: button, element, caption, top, tab index; panel, its tab index, visible when
// the window opens; width of its buttons, the buttons.
constexpr Category kCategories[] = {
    {"ConversionForce", 0, "&Force", 0, 22, "ForcePicture", 30, true, 10, kForce},
    {"ConversionPressure", 1, "&Pressure", 3, 23, "PressurePicture", 43, false, 17, kPressure},
    {"ConversionPower", 2, "Po&wer", 6, 24, "PowerPicture", 50, false, 17, kPower},
    {"ConversionSpeed", 3, "&Speed", 9, 25, "SpeedPicture", 57, false, 19, kSpeed},
    {"ConversionMass", 4, "&Mass", 12, 26, "MassPicture", 64, false, 19, kMass},
    {"ConversionFlow", 5, "F&low", 15, 27, "FlowPicture", 71, false, 19, kFlow},
    {"ConversionDistance", 6, "&Distance", 18, 28, "DistancePicture", 78, false, 19, kDistance},
};

}  // namespace

// The span takes its length from the array, so a row added to kCategories needs no count changed.
std::span<const Category> Categories() { return kCategories; }

}  // namespace qx::calc
