/*
 * Turns the arguments into one CommandLine whose action tells the caller what to do. The scan runs
 * left to right, and the first --help, --version or error ends it: "--help -x" gives the help, "-x
 * --help" a usage error.
 */
#include "shell/command_line.h"

#include <string_view>

namespace qx::shell {
namespace {

CommandLine Usage(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::Usage;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
  CommandLine line;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options && arg == "--") {
      // From here on even "-f" or a second "--" is taken as a topic.
      options = false;
    } else if (options && arg == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    } else if (options && arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else if (options && arg == "-f") {
      if (i + 1 == args.size()) return Usage("option -f needs a file name");
      line.request.helpFile = args[++i];
      if (line.request.helpFile.empty()) return Usage("option -f needs a file name");
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + std::string(arg));
    } else if (line.request.topic) {
      return Usage("one topic at most, not also " + std::string(arg));
    } else {
      line.request.topic = std::string(arg);
    }
  }
  // A lone "--" counts as an argument too and shows Contents.
  if (!args.empty() && !line.request.topic) line.request.topic = "Contents";
  return line;
}

}  // namespace qx::shell
