// Binds the CALC handlers to frmCalc's events: one table for the whole window.
#include "calc/calc.h"
#include "calc/calc_window.h"
#include "calc/conversions.h"
#include "calc/engine.h"
#include "forms/calc_layout.h"

namespace qx::calc {
namespace {

ui::ControlHandlers OnClick(std::function<void(int)> click) {
  ui::ControlHandlers handlers;
  handlers.Click = std::move(click);
  return handlers;
}

ui::FormHandlers Build() {
  ui::FormHandlers form;
  form.Load = frmCalc_Load;
  auto& c = form.controls;
  c.emplace_back("cmdNumber", OnClick(cmdNumber_Click));
  c.emplace_back("cmdDecimal", OnClick([](int) { cmdDecimal_Click(); }));
  c.emplace_back("cmdOperator", OnClick(cmdOperator_Click));
  c.emplace_back("cmdPercent", OnClick([](int) { cmdPercent_Click(); }));
  c.emplace_back("cmdCancelEntry", OnClick([](int) { cmdCancelEntry_Click(); }));
  c.emplace_back("cmdCancel", OnClick([](int) { cmdCancel_Click(); }));
  c.emplace_back("cmdCancelCalc", OnClick([](int) { cmdCancelCalc_Click(); }));

  ui::ControlHandlers keyTrap;
  keyTrap.KeyPress = [](int, int& keyAscii) { pctKeyTrap_KeyPress(keyAscii); };
  c.emplace_back("pctKeyTrap", std::move(keyTrap));

  // The category and conversion buttons are one-member arrays; their index is ignored.
  for (const Category& category : Categories()) {
    c.emplace_back(category.button, OnClick([&category](int) { ShowCategory(category.panel); }));
    ui::ControlHandlers panel;
    panel.MouseUp = [](int, int&, int&, float&, float&) { Panel_MouseUp(); };
    c.emplace_back(category.panel, std::move(panel));
  }
  for (const Conversion& conversion : Conversions()) {
    c.emplace_back(conversion.button, OnClick([&conversion](int) {
                     ConvertReadout(conversion.operation, conversion.factor);
                   }));
  }
  return form;
}

}  // namespace

void RegisterForms(ui::Runtime& runtime) {
  static const ui::FormHandlers handlers = Build();
  runtime.Register(forms::CalcLayout(), handlers);
}

}  // namespace qx::calc
