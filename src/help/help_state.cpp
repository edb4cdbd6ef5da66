#include "help/help_module.h"

#include <memory>

namespace qx::help {
namespace HELP {

ModuleState moduleState;

namespace {

// The help window's controls, looked up by name once for each window loaded: every key
// that scrolls reaches them several times.
struct HelpControls {
  std::weak_ptr<const ui::Form> form;
  ui::PictureBox* text = nullptr;
  ui::ScrollBar* lines = nullptr;
  ui::ScrollBar* columns = nullptr;
};

const HelpControls& Controls() {
  static HelpControls found;
  ui::Form& form = *frmHelpMain;
  // Weak, so that a window unloaded and freed is never taken for a new one at its address.
  if (found.form.lock().get() != &form) {
    found = {form.weak_from_this(), &form.Get<ui::PictureBox>("pctBackground"),
             &form.Get<ui::ScrollBar>("vscHelp"), &form.Get<ui::ScrollBar>("hscHelp")};
  }
  return found;
}

}  // namespace

ui::PictureBox& pctBackground() { return *Controls().text; }
ui::ScrollBar& vscHelp() { return *Controls().lines; }
ui::ScrollBar& hscHelp() { return *Controls().columns; }

void HelpMessage(const std::string& message) { ui::MessageBox(message, 0, "Help"); }

}  // namespace HELP

void ResetModuleState() { HELP::moduleState = HELP::ModuleState(); }

}  // namespace qx::help
