// Binds the handlers of HELPF, HELPUTIL, HELPFIND and HELPFOUND to the events of the help
// window and of its dialogs: one table a form.
#include "help/find_dialog.h"
#include "help/help.h"
#include "help/help_find_layout.h"
#include "help/help_main_layout.h"
#include "help/help_utils.h"
#include "help/help_utils_layout.h"
#include "help/help_window.h"
#include "platform/ui/handlers.h"
#include "platform/ui/runtime.h"

namespace qx::help {
namespace {

// The using directive stays inside the function because HELPF, HELPUTIL, HELPFIND and HELPFOUND
// share names such as cmdCancel_Click; at file level those names would be ambiguous.
ui::FormHandlers HelpMainHandlers() {
  using namespace HELPF;
  ui::FormHandlers form;
  form.Load = frmHelpMain_Load;
  form.Resize = frmHelpMain_Resize;
  form.Unload = frmHelpMain_Unload;
  ui::OnChange(form, "hscHelp", hscHelp_Change);
  ui::OnChange(form, "vscHelp", vscHelp_Change);
  // Both key events are needed: the key table binds Enter, Esc and the characters to KeyPress, and
  // the arrows, Tab, F3 and the like to KeyUp.
  ui::OnKeyPress(form, "pctBackground", pctBackground_KeyPress);
  ui::OnKeyUp(form, "pctBackground", pctBackground_KeyUp);
  ui::OnMouseUp(form, "pctBackground", pctBackground_MouseUp);
  ui::OnClick(form, "cmdContents", cmdContents_Click);
  ui::OnClick(form, "cmdIndex", cmdIndex_Click);
  ui::OnClick(form, "cmdBack", cmdBack_Click);
  ui::OnClick(form, "cmdHistory", cmdHistory_Click);
  ui::OnClick(form, "cmdCancel", cmdCancel_Click);
  return form;
}

// Each list has its own double-click handler, because the one dialog serves as Index and as
// History. The Copy mode's text box has no handler here.
ui::FormHandlers HelpUtilsHandlers() {
  using namespace HELPUTIL;
  ui::FormHandlers form;
  form.Load = frmHelpUtils_Load;
  ui::OnClick(form, "cmdOK", cmdOK_Click);
  ui::OnClick(form, "cmdCancel", cmdCancel_Click);
  ui::OnDoubleClick(form, "lstSearch", lstSearch_DoubleClick);
  ui::OnDoubleClick(form, "lstHistory", lstHistory_DoubleClick);
  return form;
}

// The names given as strings must match those in HelpFindLayout; the compiler cannot check them.
ui::FormHandlers HelpFindHandlers() {
  using namespace HELPFIND;
  ui::FormHandlers form;
  form.Load = frmHelpFind_Load;
  ui::OnClick(form, "cmdOK", cmdOK_Click);
  ui::OnClick(form, "cmdCancel", cmdCancel_Click);
  return form;
}

ui::FormHandlers HelpFoundHandlers() {
  using namespace HELPFOUND;
  ui::FormHandlers form;
  form.Load = frmHelpFound_Load;
  ui::OnClick(form, "cmdOK", cmdOK_Click);
  ui::OnClick(form, "cmdCancel", cmdCancel_Click);
  // A double click on a row has its own handler, beside the OK button's.
  ui::OnDoubleClick(form, "lstFound", lstFound_DoubleClick);
  return form;
}

}  // namespace

// Pairs each layout with its handlers. A form added to the engine needs a layout, a handler table
// and a Register call here.
void RegisterForms(ui::Runtime& runtime) {
  // Static, so the tables are built once and outlive this call; calling again passes the same
  // objects.
  static const ui::FormHandlers helpMain = HelpMainHandlers();
  static const ui::FormHandlers helpUtils = HelpUtilsHandlers();
  runtime.Register(HelpMainLayout(), helpMain);
  runtime.Register(HelpUtilsLayout(), helpUtils);
  static const ui::FormHandlers helpFind = HelpFindHandlers();
  static const ui::FormHandlers helpFound = HelpFoundHandlers();
  runtime.Register(HelpFindLayout(), helpFind);
  runtime.Register(HelpFoundLayout(), helpFound);
}

}  // namespace qx::help
