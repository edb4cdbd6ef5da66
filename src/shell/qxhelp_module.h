#pragma once
// QXHELP, the main program: its state and procedures, shared by the start-up sequence,
// the hand-off file and the error dialog.
#include <cstddef>
#include <string>

#include "shell/error_dialog.h"

namespace qx::shell {

// What the start-up sequence keeps for the run.
struct MainProgram {
  std::string help_file;  // the help file handed to HelpRegister
  bool help_ok = false;   // HelpRegister's result; start-up goes on either way
  std::string topic;      // the topic read from the hand-off file
};

// The most of a handed-over name that is kept.
inline constexpr std::size_t kLongestTopic = 1 << 20;

// Reads the first item of QXHELP.TMP into Topic and deletes the file; "Contents" when the
// file is missing or empty. A longer item keeps its first kLongestTopic bytes, and "...".
void GetHelpTopic(std::string& Topic);
// IsEmpty becomes true when FileName is blank, missing or has no bytes (an empty file is
// deleted), else false. FileName is trimmed and upper-cased in place. Never creates a file.
void IsFileEmpty(std::string& FileName, bool& IsEmpty);

// Shows Message in frmErrorMsg under Title, sized from the dialog's state that this sets;
// returns when the user has closed it.
void ShowErrorMsg(ErrorDialog& dialog, const std::string& Message, const std::string& Title);

}  // namespace qx::shell
