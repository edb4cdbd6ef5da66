/*
 * Splits a conversion's arguments into one output name and the inputs in the order given. The scan
 * stops at the first bad argument and reports it through UsageError, so parsed may be partly
 * filled when the result is false. Of several -o options the last one counts.
 */
#include "qxhlp/options.h"

#include <iostream>
#include <string_view>

#include "qxhlp/convert_output.h"
#include "qxhlp/usage.h"

namespace qx::qxhlp {

void UsageError(const std::string& problem) {
  std::cerr << "qxhlp: " << Printable(problem) << '\n' << kUsageLines;
}

bool ParseConversionArgs(const char* command, std::span<const char* const> args, ConversionArgs& parsed) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "-o") {
      if (i + 1 == args.size() || *args[i + 1] == '\0') {
        UsageError("option -o needs a file name");
        return false;
      }
      parsed.out = args[++i];
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      UsageError(std::string(command) + ": unknown option " + std::string(arg));
      return false;
    } else {
      // A lone "-" is too short to count as an option and lands here as an input.
      parsed.inputs.emplace_back(arg);
    }
  }
  if (parsed.inputs.empty()) {
    UsageError(std::string(command) + ": nothing to convert");
    return false;
  }
  return true;
}

}  // namespace qx::qxhlp
