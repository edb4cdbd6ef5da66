#pragma once
// The command line. Without arguments the program works as callers have always used it:
// the topic comes from the hand-off file. A topic or a help file on the command line is
// the way a shell or a script calls it, and then no hand-off file is read or deleted.
#include <optional>
#include <span>
#include <string>

namespace qx::shell {

struct Request {
  std::string helpFile = "QX.HLP";
  std::optional<std::string> topic;  // none: read the hand-off file
};

struct CommandLine {
  enum class Action { Run, Help, Version, Usage };
  Action action = Action::Run;
  Request request;
  std::string problem;  // for Usage: what was wrong, naming the argument
};

inline constexpr const char* kUsageLine =
    "Usage: qxhelp [-f FILE] [TOPIC] | --help | --version\n";

// args without the program's name. Any argument at all leaves the hand-off file alone: a
// help file without a topic shows Contents.
CommandLine ParseCommandLine(std::span<const char* const> args);

}  // namespace qx::shell
