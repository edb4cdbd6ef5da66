// Binds the CALC handlers to frmCalc's events: one table for the whole window, the
// category and conversion buttons from the conversion table.
#include "calc/calc.h"
#include "calc/calc_layout.h"
#include "calc/calc_window.h"
#include "calc/conversions.h"
#include "calc/engine.h"
#include "platform/ui/handlers.h"

namespace qx::calc {
namespace {

ui::FormHandlers Build() {
  ui::FormHandlers form;
  form.Load = frmCalc_Load;
  ui::OnClick(form, "cmdNumber", cmdNumber_Click);
  ui::OnClick(form, "cmdDecimal", cmdDecimal_Click);
  ui::OnClick(form, "cmdOperator", cmdOperator_Click);
  ui::OnClick(form, "cmdPercent", cmdPercent_Click);
  ui::OnClick(form, "cmdCancelEntry", cmdCancelEntry_Click);
  ui::OnClick(form, "cmdCancel", cmdCancel_Click);
  ui::OnClick(form, "cmdCancelCalc", cmdCancelCalc_Click);
  ui::OnKeyPress(form, "pctKeyTrap", pctKeyTrap_KeyPress);

  // The category and conversion buttons are one-member arrays; their index is ignored.
  for (const Category& category : Categories()) {
    ui::OnClick(form, category.button, [&category] { ShowCategory(category); });
    ui::OnMouseUp(form, category.panel, Panel_MouseUp);
    for (const Conversion& conversion : category.conversions) {
      ui::OnClick(form, conversion.button,
                  [&conversion] { ConvertReadout(conversion.operation, conversion.factor); });
    }
  }
  return form;
}

}  // namespace

void RegisterForms(ui::Runtime& runtime) {
  static const ui::FormHandlers handlers = Build();
  runtime.Register(CalcLayout(), handlers);
}

}  // namespace qx::calc
