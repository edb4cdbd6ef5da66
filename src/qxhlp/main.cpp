// The author's tool: checks help files and writes them from documentation that already
// exists. No terminal: it reads files and writes text.
#include <clocale>
#include <cstdio>
#include <string_view>

#include "qxhlp/commands.h"
#include "qxhlp/options.h"
#include "qxhlp/usage.h"

namespace {

// The leading line break sets this apart from kUsageLines, which main prints just before it.
constexpr const char* kHelp =
    "\n"
    "The help file tool of qxhelp.\n"
    "\n"
    "  check          report errors and warnings of a help file (default QX.HLP) as\n"
    "                 FILE:LINE: error: ... or warning: ...; status 1 when there are errors\n"
    "  list           the topics in file order with their line counts\n"
    "  from-info      Info manuals (also .gz and split ones) to one help file\n"
    "  from-markdown  Markdown documents to one help file\n"
    "  from-man       manual pages, as man renders them, to one help file\n"
    "\n"
    "Conversions write to standard output or to OUT, and print what they could not keep\n"
    "as warnings on standard error.\n"
    "\n"
    "Exit status: 0 done, 1 the help file has errors, 2 a usage or file error.\n";

}  // namespace

int main(int argc, char** argv) {
  // Takes only the character type from the environment; the number format stays that of the "C"
  // locale.
  std::setlocale(LC_CTYPE, "");
  using namespace qx::qxhlp;
  // Has to come before argv[1] and the span below: with no command, argc - 2 would be negative and
  // turn into a huge length.
  if (argc < 2) {
    UsageError("a command is needed");
    return kUsageOrFile;
  }
  const std::string_view command = argv[1];
  // What follows the command, still owned by argv: for "qxhlp check a.hlp" argc is 3 and the span
  // holds one string.
  const std::span<const char* const> args(argv + 2, static_cast<std::size_t>(argc - 2));
  if (command == "--help") {
    std::fputs(kUsageLines, stdout);
    std::fputs(kHelp, stdout);
    return kDone;
  }
  if (command == "--version") {
    std::printf("qxhlp %s\n", QX_VERSION);
    return kDone;
  }
  if (command == "check") return Check(args);
  if (command == "list") return List(args);
  if (command == "from-info") return FromInfo(args);
  if (command == "from-markdown") return FromMarkdown(args);
  if (command == "from-man") return FromMan(args);
  // The command is made a std::string first, since a literal and a string_view cannot be joined
  // with +.
  UsageError("unknown command " + std::string(command));
  return kUsageOrFile;
}
