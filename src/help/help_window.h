#pragma once
// HELPF: the help window's event handlers, bound to frmHelpMain in help_forms.cpp.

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

}  // namespace qx::help::HELPF
