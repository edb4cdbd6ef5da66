#pragma once
// The tool's commands, each from its arguments (after the command's name) to an exit
// status: 0 done, 1 the help file has errors, 2 a usage or file error.
#include <span>

namespace qx::qxhlp {

constexpr int kDone = 0, kErrorsFound = 1, kUsageOrFile = 2;

int Check(std::span<const char* const> args);
int List(std::span<const char* const> args);
int FromInfo(std::span<const char* const> args);
int FromMarkdown(std::span<const char* const> args);
int FromMan(std::span<const char* const> args);

}  // namespace qx::qxhlp
