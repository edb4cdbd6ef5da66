// Binds the CALC handlers to frmCalc's events: one table for the whole window, the
// category and conversion buttons from the conversion table.
#include "calc/calc.h"
#include "calc/calc_layout.h"
#include "calc/calc_window.h"
#include "calc/conversions.h"
#include "calc/engine.h"

namespace qx::calc {

CalcHandlers::CalcHandlers(Calculator& calc) {
  form_.Load = [&calc] { frmCalc_Load(calc); };
  ui::OnClick(form_, "cmdNumber", [&calc](int Index) { cmdNumber_Click(calc, Index); });
  ui::OnClick(form_, "cmdDecimal", [&calc] { cmdDecimal_Click(calc); });
  ui::OnClick(form_, "cmdOperator", [&calc](int Index) { cmdOperator_Click(calc, Index); });
  ui::OnClick(form_, "cmdPercent", [&calc] { cmdPercent_Click(calc); });
  ui::OnClick(form_, "cmdCancelEntry", [&calc] { cmdCancelEntry_Click(calc); });
  ui::OnClick(form_, "cmdCancel", [&calc] { cmdCancel_Click(calc); });
  ui::OnClick(form_, "cmdCancelCalc", cmdCancelCalc_Click);
  ui::OnKeyPress(form_, "pctKeyTrap",
                 [&calc](int& KeyAscii) { pctKeyTrap_KeyPress(calc, KeyAscii); });

  // The category and conversion buttons are one-member arrays; their index is ignored.
  for (const Category& category : Categories()) {
    ui::OnClick(form_, category.button, [&category] { ShowCategory(category); });
    ui::OnMouseUp(form_, category.panel, Panel_MouseUp);
    for (const Conversion& conversion : category.conversions) {
      ui::OnClick(form_, conversion.button, [&calc, &conversion] {
        ConvertReadout(calc, conversion.operation, conversion.factor);
      });
    }
  }
}

void CalcHandlers::Register(ui::Runtime& runtime) const {
  runtime.Register(CalcLayout(), form_);
}

}  // namespace qx::calc
