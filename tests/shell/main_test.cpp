// The built program as a process: its options, its exit statuses, and that nothing is
// read or deleted when it cannot have a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/term/pty_child.h"
#include "support/temp_dir.h"

namespace {

using qx::term::testing::PtyChild;

constexpr const char* kHandOff = "QXHELP.TMP";

// Runs the program in the current directory, standard output and error to files there,
// or standard error to the terminal, as a user would see it.
[[noreturn]] void Exec(std::vector<const char*> args, bool errorsToTerminal = false,
                       const char* output = "stdout.txt") {
  std::freopen(output, "w", stdout);
  std::freopen(errorsToTerminal ? "/dev/tty" : "stderr.txt", "w", stderr);
  args.insert(args.begin(), QX_BINARY);
  args.push_back(nullptr);
  ::execv(QX_BINARY, const_cast<char* const*>(args.data()));
  ::_exit(127);
}

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

bool SameModes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag;
}

class MainProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(QX_EXAMPLES) / "QX.HLP", "QX.HLP");
    dir_.Write(kHandOff, "Keys\r\n");
  }
  qx::support::CurrentTempDir dir_;
};

TEST_F(MainProgram, OptionsNeedNoTerminalAndTouchNoFile) {
  const struct {
    const char* option;
    std::regex output;
  } cases[] = {
      {"--version", std::regex("qxhelp [0-9]+\\.[0-9]+\\.[0-9]+ ")},
      // what it does, its files, the keys of both windows (finding text too), the statuses
      {"--help", std::regex("Usage: qxhelp .-f FILE. .TOPIC..*QXHELP\\.TMP.*QX\\.HLP.*"
                            "TOPIC.*-f FILE.*DIGITRON.*Tab.*"
                            "/ .*find.*n or F3.*N or Shift\\+F3.*S .*search all topics.*Esc.*"
                            "Calculator.*Backspace.*Exit status: 0.*1.*2.*130.*",
                            std::regex::extended)},
  };
  for (const auto& c : cases) {
    PtyChild child({"xterm-256color", 80, 25, false}, [&](int) { Exec({c.option}); });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(ExitStatus(child.Wait()), 0) << c.option;
    std::string out = dir_.Read("stdout.txt");
    for (char& ch : out) ch = ch == '\n' ? ' ' : ch;
    EXPECT_TRUE(std::regex_match(out, c.output)) << c.option << ": " << out;
    EXPECT_EQ(dir_.Read("stderr.txt"), "") << c.option;
    EXPECT_EQ(dir_.Read(kHandOff), "Keys\r\n") << c.option;
  }
}

// Output that cannot be written is an error, as for any command.
TEST_F(MainProgram, OptionsReportAnOutputThatCannotBeWritten) {
  for (const char* option : {"--help", "--version"}) {
    PtyChild child({"xterm-256color", 80, 25, false}, [&](int) { Exec({option}, false, "/dev/full"); });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(ExitStatus(child.Wait()), 1) << option;
    EXPECT_EQ(dir_.Read("stderr.txt"), "qxhelp: write error\n") << option;
  }
}

TEST_F(MainProgram, WrongCommandLineIsAUsageErrorBeforeAnythingIsTouched) {
  const struct {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"-h"}, "qxhelp: unknown option -h\n"},
      {{"Keys", "Index"}, "qxhelp: one topic at most, not also Index\n"},
      {{"-f"}, "qxhelp: option -f needs a file name\n"},
      // the argument is echoed as glyphs, never as the control bytes it holds
      {{"-\033[2J"}, "qxhelp: unknown option -\u2190[2J\n"},
  };
  for (const auto& c : cases) {
    PtyChild child({}, [&](int) { Exec(c.args); });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(ExitStatus(child.Wait()), 2) << c.message;
    EXPECT_EQ(dir_.Read("stderr.txt"),
              c.message + "Usage: qxhelp [-f FILE] [TOPIC] | --help | --version\n");
    EXPECT_EQ(dir_.Read("stdout.txt"), "");
    EXPECT_EQ(dir_.Read(kHandOff), "Keys\r\n") << c.message;
    EXPECT_EQ(child.Output(), "") << c.message;  // the terminal was never opened
  }
}

TEST_F(MainProgram, TopicOnTheCommandLineLeavesTheHandOffFileAlone) {
  const struct {
    std::vector<const char*> args;
    std::string title;
  } cases[] = {
      {{"Calling QXHELP"}, "Help: Calling QXHELP"},
      {{"-f", "other.hlp"}, "Help: Contents"},
  };
  std::filesystem::copy_file("QX.HLP", "other.hlp");
  for (const auto& c : cases) {
    PtyChild child({}, [&](int) { Exec(c.args); });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.OutputReaches(c.title)) << c.title;
    child.Type("\033");
    EXPECT_EQ(ExitStatus(child.Wait()), 0);
    EXPECT_EQ(dir_.Read(kHandOff), "Keys\r\n") << c.title;
  }
}

TEST_F(MainProgram, WithoutAUsableTerminalNothingIsReadOrDeleted) {
  const struct {
    PtyChild::Options options;
    std::string message;
  } cases[] = {
      {{"xterm-256color", 80, 25, false}, "qxhelp: no terminal\n"},
      {{"no-such-terminal"}, "qxhelp: unknown terminal type \"no-such-terminal\"\n"},
  };
  for (const auto& c : cases) {
    PtyChild child(c.options, [](int) { Exec({}); });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(ExitStatus(child.Wait()), 2) << c.message;
    EXPECT_EQ(dir_.Read("stderr.txt"), c.message);
    EXPECT_EQ(dir_.Read(kHandOff), "Keys\r\n") << c.message;
    EXPECT_EQ(child.Output(), "") << c.message;  // not a byte to the terminal
  }
}

TEST_F(MainProgram, EscAndCtrlCEndTheProgramWithTheirStatuses) {
  const struct {
    std::string key;
    int status;
  } cases[] = {{"\033", 0}, {"\x03", 130}};
  for (const auto& c : cases) {
    dir_.Write(kHandOff, "Keys\r\n");
    PtyChild child({}, [](int) { Exec({}); });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.OutputReaches("Help: Keys"));
    child.Type(c.key);
    EXPECT_EQ(ExitStatus(child.Wait()), c.status);
    EXPECT_EQ(dir_.Read("stderr.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(kHandOff));  // read and deleted at start-up
    // The caller's screen is back: the alternate screen was left last.
    const std::string& out = child.Output();
    EXPECT_GT(out.rfind("\033[?1049l"), out.rfind("Help: Keys"));
    EXPECT_TRUE(SameModes(child.Settings(), child.Initial()));
  }
}

// The terminal hangs up, but the hang-up signal does not come: the caller catches it and
// waits for its child, or has it blocked or ignored. The program ends at once, as the
// signal would have ended it.
TEST_F(MainProgram, AHangUpEndsTheProgramWithoutItsSignal) {
  for (const bool blocked : {true, false}) {
    dir_.Write(kHandOff, "Keys\r\n");
    PtyChild child({}, [&](int) {
      if (blocked) {
        sigset_t hangUp;
        sigemptyset(&hangUp);
        sigaddset(&hangUp, SIGHUP);
        sigprocmask(SIG_BLOCK, &hangUp, nullptr);
      } else {
        std::signal(SIGHUP, SIG_IGN);
      }
      Exec({});
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.OutputReaches("Help: Keys"));
    child.HangUp();
    const std::optional<int> status = child.WaitAtMost(std::chrono::seconds(5));
    ASSERT_TRUE(status) << (blocked ? "blocked: " : "ignored: ") << "still running after the hang-up";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << *status;
  }
}

TEST_F(MainProgram, UntrappedErrorIsReportedOnceTheTerminalIsBack) {
  // A hand-off "file" that cannot be read as one.
  std::filesystem::remove(kHandOff);
  std::filesystem::create_directory(kHandOff);
  PtyChild child({}, [](int) { Exec({}, true); });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.OutputReaches("qxhelp"));  // the message box, under the program's name
  child.Type("\r");
  EXPECT_EQ(ExitStatus(child.Wait()), 1);
  const std::string& out = child.Output();
  const size_t back = out.rfind("\033[?1049l");
  const size_t message = out.rfind("qxhelp: ");
  ASSERT_NE(back, std::string::npos);
  ASSERT_NE(message, std::string::npos);
  EXPECT_LT(back, message);
  EXPECT_EQ(out.find('\033', message), std::string::npos) << "nothing drawn after the message";
  EXPECT_TRUE(SameModes(child.Settings(), child.Initial()));
}

}  // namespace
