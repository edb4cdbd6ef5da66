#pragma once
// The arguments every conversion takes: [-o OUT] INPUT...
#include <span>
#include <string>
#include <vector>

namespace qx::qxhlp {

struct ConversionArgs {
  std::string out;  // empty: standard output
  std::vector<std::string> inputs;
};

// False after printing the usage error for command on standard error.
bool ParseConversionArgs(const char* command, std::span<const char* const> args, ConversionArgs& parsed);

// Prints "qxhlp: PROBLEM" and the usage line on standard error.
void UsageError(const std::string& problem);

}  // namespace qx::qxhlp
