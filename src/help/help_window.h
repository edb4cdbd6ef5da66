#pragma once
// HELPF: the help window's event handlers, bound to frmHelpMain by one table.
#include "platform/ui/handlers.h"

namespace qx::help::HELPF {

void frmHelpMain_Load();
void frmHelpMain_Resize();
void frmHelpMain_Unload(int& Cancel);
void hscHelp_Change();
void vscHelp_Change();
void pctBackground_KeyPress(int& KeyAscii);
void pctBackground_KeyUp(int& KeyCode, int& Shift);
void pctBackground_MouseUp(int& Button, int& Shift, float& X, float& Y);
void cmdContents_Click();
void cmdIndex_Click();
void cmdBack_Click();
void cmdHistory_Click();
void cmdCancel_Click();

const ui::FormHandlers& Handlers();

}  // namespace qx::help::HELPF
