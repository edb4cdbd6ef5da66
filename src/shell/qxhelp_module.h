#pragma once
// QXHELP, the main program: its module state and procedures, shared by the start-up
// sequence, the hand-off file and the error dialog.
#include <cstddef>
#include <string>

namespace qx::shell {

// The module state, with the values it has at program start; ResetModuleState puts
// them back.
struct ModuleState {
  std::string strHelpFile;  // the help file handed to HelpRegister
  int intHelpOK = 0;        // HelpRegister's result; start-up goes on either way
  std::string strTopic;     // the topic read from the hand-off file
  int intMsgLength = 0;     // characters of the message the error dialog shows
  std::string strErrorMsg;  // that message, which the dialog's label breaks into lines
};
extern ModuleState moduleState;

// The state under the names the procedures use.
inline std::string& strHelpFile = moduleState.strHelpFile;
inline int& intHelpOK = moduleState.intHelpOK;
inline std::string& strTopic = moduleState.strTopic;
inline int& intMsgLength = moduleState.intMsgLength;
inline std::string& strErrorMsg = moduleState.strErrorMsg;

void ResetModuleState();

// The most of a handed-over name that is kept.
inline constexpr std::size_t kLongestTopic = 1 << 20;

// Reads the first item of QXHELP.TMP into Topic and deletes the file; "Contents" when the
// file is missing or empty. A longer item keeps its first kLongestTopic bytes, and "...".
void GetHelpTopic(std::string& Topic);
// IsEmpty becomes 1 when FileName is blank, missing or has no bytes (an empty file is
// deleted), else 0. FileName is trimmed and upper-cased in place. Never creates a file.
void IsFileEmpty(std::string& FileName, int& IsEmpty);

// Shows Message in frmErrorMsg under Title; returns when the user has closed it.
void ShowErrorMsg(const std::string& Message, const std::string& Title);

}  // namespace qx::shell
