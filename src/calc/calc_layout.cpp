#include "calc/calc_layout.h"

namespace qx::calc {
namespace {

using ui::Alignment;
using ui::ControlKind;
using ui::ControlLayout;

ControlLayout Key(std::string_view name, int index, int left, int top, int width,
                std::string_view caption, int tabIndex) {
  return {.kind = ControlKind::Button, .name = name, .index = index, .left = left, .top = top,
          .width = width, .height = 3, .caption = caption, .tabIndex = tabIndex};
}

ControlLayout Category(std::string_view name, int index, int left, int top,
                     std::string_view caption, int tabIndex, bool visible = true) {
  return {.kind = ControlKind::Button, .name = name, .index = index, .left = left, .top = top,
          .width = 13, .height = 3, .caption = caption, .visible = visible,
          .tabIndex = tabIndex, .tabStop = true};
}

ControlLayout Panel(std::string_view name, int tabIndex, bool visible) {
  return {.kind = ControlKind::PictureBox, .name = name, .left = 46, .top = 1, .width = 25,
          .height = 20, .visible = visible, .tabIndex = tabIndex, .tabStop = true,
          .border = true};
}

ControlLayout Conversion(std::string_view panel, std::string_view name, int index, int left,
                       int top, int width, std::string_view caption, int tabIndex) {
  return {.kind = ControlKind::Button, .name = name, .index = index, .left = left, .top = top,
          .width = width, .height = 3, .caption = caption, .tabIndex = tabIndex,
          .tabStop = true, .container = panel};
}

ui::FormLayout Build() {
  ui::FormLayout form{.name = "frmCalc", .caption = "Calculator", .tag = "Calculator",
                    .left = 2, .top = 2, .width = 75, .height = 23, .controls = {}};
  auto& c = form.controls;

  c.push_back({.kind = ControlKind::Label, .name = "lblReadout", .left = 1, .top = 0,
               .width = 27, .height = 3, .caption = "0", .tabIndex = 21,
               .alignment = Alignment::Right, .border = true});
  c.push_back(Key("cmdNumber", 0, 1, 12, 10, "0", 10));
  c.push_back(Key("cmdNumber", 1, 1, 9, 5, "1", 11));
  c.push_back(Key("cmdNumber", 2, 6, 9, 5, "2", 12));
  c.push_back(Key("cmdNumber", 3, 11, 9, 5, "3", 13));
  c.push_back(Key("cmdNumber", 4, 1, 6, 5, "4", 14));
  c.push_back(Key("cmdNumber", 5, 6, 6, 5, "5", 15));
  c.push_back(Key("cmdNumber", 6, 11, 6, 5, "6", 16));
  c.push_back(Key("cmdNumber", 7, 1, 3, 5, "7", 17));
  c.push_back(Key("cmdNumber", 8, 6, 3, 5, "8", 18));
  c.push_back(Key("cmdNumber", 9, 11, 3, 5, "9", 19));
  c.push_back(Key("cmdDecimal", -1, 11, 12, 5, ".", 9));
  c.push_back(Key("cmdCancel", -1, 18, 3, 5, "&C", 2));
  c.push_back(Key("cmdCancelEntry", -1, 23, 3, 5, "C&E", 3));
  c.push_back(Key("cmdOperator", 0, 18, 6, 5, "+", 4));
  c.push_back(Key("cmdOperator", 1, 23, 6, 5, "-", 5));
  c.push_back(Key("cmdOperator", 2, 18, 9, 5, "*", 6));
  c.push_back(Key("cmdOperator", 3, 23, 9, 5, "/", 7));
  c.push_back(Key("cmdOperator", 4, 18, 12, 5, "=", 0));
  c.push_back(Key("cmdPercent", -1, 23, 12, 5, "%", 8));
  // Holds the keyboard focus; placed below the client area so that it is never seen.
  c.push_back({.kind = ControlKind::PictureBox, .name = "pctKeyTrap", .left = 2, .top = 22,
               .width = 23, .height = 2, .tabIndex = 20, .tabStop = true, .border = true});
  c.push_back({.kind = ControlKind::Button, .name = "cmdCancelCalc", .left = 8, .top = 15,
               .width = 13, .height = 3, .caption = "&Hide", .tabIndex = 1, .tabStop = true});
  c.push_back(Category("ConversionTemper", 7, 17, 18, "&Temperature", 29, false));
  c.push_back(Category("ConversionForce", 0, 30, 0, "&Force", 22));
  c.push_back(Category("ConversionPressure", 1, 30, 3, "&Pressure", 23));
  c.push_back(Category("ConversionPower", 2, 30, 6, "Po&wer", 24));
  c.push_back(Category("ConversionSpeed", 3, 30, 9, "&Speed", 25));
  c.push_back(Category("ConversionMass", 4, 30, 12, "&Mass", 26));
  c.push_back(Category("ConversionFlow", 5, 30, 15, "F&low", 27));
  c.push_back(Category("ConversionDistance", 6, 30, 18, "&Distance", 28));

  c.push_back(Panel("ForcePicture", 30, true));
  c.push_back(Panel("PressurePicture", 43, false));
  c.push_back(Panel("PowerPicture", 50, false));
  c.push_back(Panel("SpeedPicture", 57, false));
  c.push_back(Panel("MassPicture", 64, false));
  c.push_back(Panel("FlowPicture", 71, false));
  c.push_back(Panel("DistancePicture", 78, false));

  constexpr std::string_view force = "ForcePicture";
  c.push_back(Conversion(force, "ForcelbfN", 11, 12, 15, 10, "lbf->N", 42));
  c.push_back(Conversion(force, "ForcekNdaN", 0, 1, 0, 10, "kN->daN", 32));
  c.push_back(Conversion(force, "ForcedaNkN", 1, 12, 0, 10, "daN->kN", 33));
  c.push_back(Conversion(force, "ForcekNN", 2, 1, 3, 10, "kN->N", 34));
  c.push_back(Conversion(force, "ForceNkN", 3, 12, 3, 10, "N->kN", 35));
  c.push_back(Conversion(force, "ForcekNlbf", 4, 1, 6, 10, "kN->lbf", 36));
  c.push_back(Conversion(force, "ForcelbfkN", 5, 12, 6, 10, "lbf->kN", 37));
  c.push_back(Conversion(force, "ForcedaNN", 6, 1, 9, 10, "daN->N", 38));
  c.push_back(Conversion(force, "ForceNdaN", 7, 12, 9, 10, "N->daN", 39));
  c.push_back(Conversion(force, "ForcedaNlbf", 8, 1, 12, 10, "daN->lbf", 31));
  c.push_back(Conversion(force, "ForcelbfdaN", 9, 12, 12, 10, "lbf->daN", 40));
  c.push_back(Conversion(force, "ForceNlbf", 10, 1, 15, 10, "N->lbf", 41));

  constexpr std::string_view pressure = "PressurePicture";
  c.push_back(Conversion(pressure, "PressureMPabar", 1, 3, 0, 17, "MPa->bar", 44));
  c.push_back(Conversion(pressure, "PressurebarMPa", 0, 3, 3, 17, "bar->MPa", 45));
  c.push_back(Conversion(pressure, "PressureMPapsi", 0, 3, 6, 17, "MPa->psi", 46));
  c.push_back(Conversion(pressure, "PressurepsiMPa", 0, 3, 9, 17, "psi->MPa", 47));
  c.push_back(Conversion(pressure, "Pressurebarpsi", 0, 3, 12, 17, "bar->psi", 48));
  c.push_back(Conversion(pressure, "Pressurepsibar", 0, 3, 15, 17, "psi->bar", 49));

  constexpr std::string_view power = "PowerPicture";
  c.push_back(Conversion(power, "PowerkWHP", 0, 3, 0, 17, "kW->HP", 51));
  c.push_back(Conversion(power, "PowerHPkW", 1, 3, 3, 17, "HP->kW", 52));
  c.push_back(Conversion(power, "PowerkWBTUm", 1, 3, 6, 17, "kW->BTU/min", 53));
  c.push_back(Conversion(power, "PowerBTUmkW", 1, 3, 9, 17, "BTU/min->kW", 54));
  c.push_back(Conversion(power, "PowerHPBTUm", 1, 3, 12, 17, "HP->BTU/min", 55));
  c.push_back(Conversion(power, "PowerBTUmHP", 1, 3, 15, 17, "BTU/min->HP", 56));

  constexpr std::string_view speed = "SpeedPicture";
  c.push_back(Conversion(speed, "Speedmminch", 1, 2, 0, 19, "mm/sec->inch/sec", 58));
  c.push_back(Conversion(speed, "Speedinchmm", 0, 2, 3, 19, "inch/sec->mm/sec", 59));
  c.push_back(Conversion(speed, "SpeedmmFt", 0, 2, 6, 19, "mm/sec->Ft/min", 60));
  c.push_back(Conversion(speed, "SpeedFtmm", 0, 2, 9, 19, "Ft/min->mm/sec", 61));
  c.push_back(Conversion(speed, "SpeedinchFt", 0, 2, 12, 19, "inch/sec->Ft/min", 62));
  c.push_back(Conversion(speed, "SpeedFtinch", 0, 2, 15, 19, "Ft/min->inch/sec", 63));

  constexpr std::string_view mass = "MassPicture";
  c.push_back(Conversion(mass, "MassKP", 0, 2, 0, 19, "Kilogram->Pound", 65));
  c.push_back(Conversion(mass, "MassPK", 1, 2, 3, 19, "Pound->Kilogram", 66));
  c.push_back(Conversion(mass, "MassKT", 1, 2, 6, 19, "Kilogram->US Ton", 67));
  c.push_back(Conversion(mass, "MassTK", 1, 2, 9, 19, "US Ton->Kilogram", 68));
  c.push_back(Conversion(mass, "MassPT", 1, 2, 12, 19, "Pound->US Ton", 69));
  c.push_back(Conversion(mass, "MassTP", 1, 2, 15, 19, "US Ton->Pound", 70));

  constexpr std::string_view flow = "FlowPicture";
  c.push_back(Conversion(flow, "FlowLitgUS", 1, 2, 0, 19, "Lit/min->gpm(US)", 72));
  c.push_back(Conversion(flow, "FlowgUSLit", 0, 2, 3, 19, "gpm(US)->Lit/min", 73));
  c.push_back(Conversion(flow, "FlowLitgUK", 0, 2, 6, 19, "Lit/min->gpm(UK)", 74));
  c.push_back(Conversion(flow, "FlowgUKLit", 0, 2, 9, 19, "gpm(UK)->Lit/min", 75));
  c.push_back(Conversion(flow, "FlowgUSgUK", 0, 2, 12, 19, "gpm(US)->gpm(UK)", 76));
  c.push_back(Conversion(flow, "FlowgUKgUS", 0, 2, 15, 19, "gpm(UK)->gpm(US)", 77));

  constexpr std::string_view distance = "DistancePicture";
  c.push_back(Conversion(distance, "DistanceMI", 0, 2, 0, 19, "Millimeter->Inch", 79));
  c.push_back(Conversion(distance, "DistanceIM", 1, 2, 3, 19, "Inch->Millimeter", 80));
  c.push_back(Conversion(distance, "DistanceMF", 1, 2, 6, 19, "Millimeter->Foot", 81));
  c.push_back(Conversion(distance, "DistanceFM", 1, 2, 9, 19, "Foot->Millimeter", 82));
  c.push_back(Conversion(distance, "DistanceIF", 1, 2, 12, 19, "Inch->Foot", 83));
  c.push_back(Conversion(distance, "DistanceFI", 1, 2, 15, 19, "Foot->Inch", 84));
  return form;
}

}  // namespace

const ui::FormLayout& CalcLayout() {
  static const ui::FormLayout layout = Build();
  return layout;
}

}  // namespace qx::calc
