// The main program: prepares the runtime and the modules, then runs the start-up
// sequence once. The program ends when the help window or the calculator has closed,
// or when an error that no procedure handles reaches this level.
#include "shell/qxhelp.h"

#include "calc/calc.h"
#include "help/help.h"
#include "platform/lang/error.h"
#include "platform/lang/files.h"
#include "platform/lang/text.h"
#include "platform/ui/runtime.h"
#include "shell/errormsg.h"
#include "shell/qxhelp_module.h"

namespace qx::shell {

namespace {

constexpr int kOn = -1;

struct AppearanceValue {
  ui::Setting setting;
  int value;
};

// In the order they are applied. DesktopPattern 0 comes last, after every colour: it
// turns the caller's screen into the desktop, so our windows appear over it.
constexpr AppearanceValue kAppearance[] = {
    {ui::Setting::ActiveTitleBackColor, 5},  {ui::Setting::ActiveTitleForeColor, 15},
    {ui::Setting::BorderBackColor, 7},       {ui::Setting::BorderForeColor, 0},
    {ui::Setting::WindowShadows, kOn},       {ui::Setting::MenuBackColor, 7},
    {ui::Setting::MenuForeColor, 0},         {ui::Setting::MenuSelectedBackColor, 0},
    {ui::Setting::MenuSelectedForeColor, 7}, {ui::Setting::ScrollBarBackColor, 7},
    {ui::Setting::ScrollBarForeColor, 0},    {ui::Setting::ButtonAccentColor, 0},
    {ui::Setting::AccessKeyColor, 15},       {ui::Setting::DisabledForeColor, 8},
    {ui::Setting::ThreeDLook, kOn},          {ui::Setting::DesktopBackColor, 0},
    {ui::Setting::DesktopForeColor, 0},      {ui::Setting::DesktopPattern, 0},
};

// The title of the message box that reports an error no procedure handled.
constexpr const char* kUntrappedTitle = "qxhelp";

void Prepare(ui::Runtime& runtime, const calc::CalcHandlers& calcHandlers,
             const ErrorMsgHandlers& errorMsgHandlers) {
  lang::LoadCollation();
  help::ResetModuleState();
  help::RegisterForms(runtime);
  calcHandlers.Register(runtime);
  errorMsgHandlers.Register(runtime);
}

// The program's event loop is the modal Show of its window, frmCalc or the help window;
// the help window is shown only once its first topic is in it, and the run ends at once
// when that topic cannot be shown.
void StartUp(ui::Runtime& runtime, MainProgram& program, const Request& request) {
  for (const AppearanceValue& a : kAppearance) runtime.SetAppearance(a.setting, a.value);
  program.help_file = request.helpFile;
  int result = 0;
  help::HelpRegister(program.help_file, result);
  program.help_ok = result != 0;
  if (request.topic) {
    program.topic = *request.topic;
  } else {
    GetHelpTopic(program.topic);
  }
  if (lang::UpperCase(program.topic) == "DIGITRON") {
    calc::frmCalc->Show(true);
  } else if (help::HelpShowTopic(program.topic)) {
    help::frmHelpMain->Show(true);
  }
}

void ReportUntrapped(ui::Runtime& runtime, const std::string& message) {
  try {
    runtime.MessageBox(message, 0, kUntrappedTitle);
  } catch (const lang::Error&) {
    // The report could not be shown; the caller still gets the message for stderr.
  }
}

}  // namespace

Outcome RunQxHelp(term::Display& display, term::InputSource& input, const Request& request) {
  // The calculator and the error dialog of this run and their forms' handlers bound to
  // them, made before the runtime that refers to them.
  calc::Calculator calculator;
  const calc::CalcHandlers calcHandlers(calculator);
  ErrorDialog errorDialog;
  const ErrorMsgHandlers errorMsgHandlers(errorDialog);
  ui::Runtime runtime(display, input);
  MainProgram program;
  Outcome outcome;
  try {
    Prepare(runtime, calcHandlers, errorMsgHandlers);
    StartUp(runtime, program, request);
  } catch (const lang::Error& error) {
    outcome = {1, error.what()};
    ReportUntrapped(runtime, outcome.message);
  }
  lang::FileTable().CloseAll();
  return outcome;
}

}  // namespace qx::shell
