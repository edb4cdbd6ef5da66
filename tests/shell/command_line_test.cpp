// What each command line asks for. Without arguments the hand-off file decides; with any
// argument it is left alone.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qx::shell {
namespace {

using Action = CommandLine::Action;

// The arguments stand without a program name, so the first element is already a topic or an
// option.
CommandLine Parse(const std::vector<const char*>& args) { return ParseCommandLine(args); }

// Three kinds of topic must stay apart: none at all without arguments, an empty one for an empty
// argument, and Contents when only -f is given.
TEST(CommandLineTest, TopicAndHelpFile) {
  const struct {
    std::vector<const char*> args;
    std::string helpFile;
    std::optional<std::string> topic;
  } cases[] = {
      {{}, "QX.HLP", std::nullopt},  // the hand-off file decides
      {{"Keys"}, "QX.HLP", "Keys"},
      {{"DIGITRON"}, "QX.HLP", "DIGITRON"},
      {{"Two words "}, "QX.HLP", "Two words "},  // blanks are part of a name
      {{""}, "QX.HLP", ""},
      {{"-f", "docs/manual.hlp"}, "docs/manual.hlp", "Contents"},
      {{"-f", "/tmp/a.hlp", "Keys"}, "/tmp/a.hlp", "Keys"},
      {{"Keys", "-f", "a.hlp"}, "a.hlp", "Keys"},
      {{"--", "-f"}, "QX.HLP", "-f"},  // a topic that starts with a dash
      {{"-"}, "QX.HLP", "-"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    // The problem text is printed on failure, since it tells why a line was refused.
    EXPECT_EQ(line.action, Action::Run) << line.problem;
    EXPECT_EQ(line.request.helpFile, c.helpFile);
    EXPECT_EQ(line.request.topic, c.topic);
  }
}

// The third line holds -x, which alone would be a usage error, yet --help still wins. After -- the
// same word is a plain topic, so the action is Run.
TEST(CommandLineTest, HelpAndVersionWinWhereverTheyStand) {
  EXPECT_EQ(Parse({"--help"}).action, Action::Help);
  EXPECT_EQ(Parse({"Keys", "--version"}).action, Action::Version);
  EXPECT_EQ(Parse({"-f", "a.hlp", "--help", "-x"}).action, Action::Help);
  EXPECT_EQ(Parse({"--", "--help"}).action, Action::Run);
}

// An empty name after -f counts as a missing one, and -h is no short form of --help. With two
// topics, the message names the second.
TEST(CommandLineTest, WrongCommandLinesAreUsageErrors) {
  const struct {
    std::vector<const char*> args;
    std::string problem;
  } cases[] = {
      {{"-h"}, "unknown option -h"},
      {{"--file=a.hlp"}, "unknown option --file=a.hlp"},
      {{"Keys", "-x"}, "unknown option -x"},
      {{"-f"}, "option -f needs a file name"},
      {{"-f", ""}, "option -f needs a file name"},
      {{"Keys", "Index"}, "one topic at most, not also Index"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::Usage) << c.problem;
    EXPECT_EQ(line.problem, c.problem);
  }
}

}  // namespace
}  // namespace qx::shell
