#pragma once
// Runs a program without a shell (its arguments are never parsed as a command line) and
// collects its standard output.
#include <string>
#include <vector>

namespace qx::qxhlp {

struct CommandResult {
  int status = -1;  // the exit status; -1 when it could not run or was killed
  std::string out;
};

// argv[0] is looked up on PATH; env entries ("NAME=value") are added to the environment.
// Standard error is discarded.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

}  // namespace qx::qxhlp
