// The built tool as a process: its commands, output formats and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

using qx::support::CurrentTempDir;

// What one run of the tool left behind. The cases compare both texts byte for byte or by their
// start, so they depend on the line endings and spacing the tool prints.
struct ToolRun {
  // The exit status, or -1 when the command did not end by exiting. The tests expect 0, 1 or 2, so
  // a crash cannot pass for an expected result.
  int status;
  std::string out, err;
};

// The tool with its arguments, in the current directory (arguments here are ours, with
// no quote in them).
ToolRun Tool(const CurrentTempDir& dir, const std::string& args) {
  // The shell splits args at its spaces, so one string carries several arguments. It also creates
  // or empties out.txt and err.txt before the tool starts, so nothing from an earlier run is read
  // again.
  const std::string command = std::string(QX_QXHLP) + " " + args + " >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.Read("out.txt"), dir.Read("err.txt")};
}

TEST(ToolTest, CheckReportsInTheCompilersFormat) {
  const CurrentTempDir dir;
  dir.Write("bad.hlp", ".TOPIC:\r\nContents\r\n\x11Nowhere\x10\r\n");
  const ToolRun bad = Tool(dir, "check bad.hlp");
  // Status 1 means the file was read and errors were found in it; a wrong command line or an
  // unreadable file gives 2, as UsageAndFileErrors expects.
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "bad.hlp:3: error: link to 'Nowhere', a topic that does not exist\n");
  // The literal is split after \x11 because a hex escape takes every hex digit that follows, and
  // the C of Contents is one.
  dir.Write("QX.HLP", ".TOPIC:\r\nContents\r\n\x11" "Contents\x10 \xe9\r\n");
  const ToolRun good = Tool(dir, "check");  // QX.HLP by default
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, "");
  EXPECT_EQ(good.err, "");
}

TEST(ToolTest, BundledHelpFilesCheckWithoutErrors) {
  const CurrentTempDir dir;
  // The tool runs in the temporary directory, so these paths must not be relative to where the
  // test was started.
  for (const char* file : {QX_EXAMPLES "/QX.HLP", QX_EXAMPLES "/UNICODE.HLP"}) {
    const ToolRun run = Tool(dir, std::string("check ") + file);
    EXPECT_EQ(run.status, 0) << file << "\n" << run.out;
    // A warning in the output passes here; an error does not.
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << file << "\n" << run.out;
    EXPECT_EQ(run.err, "") << file;
  }
}

// A UTF-8 file's names are printed as the viewer shows them, as its code page 437
// counterpart's are: no byte of a name reaches the terminal as a control character.
TEST(ToolTest, CheckPrintsNamesAsTheViewerShowsThem) {
  const CurrentTempDir dir;
  // The bytes C3 A9 tell the two readings apart: after a byte order mark they are one é, without
  // it the two code page 437 glyphs U+251C and U+2310. In the UTF-8 file C2 9B, a C1 control, and
  // FF, which is malformed, become one U+FFFD each. 1B is an arrow in both.
  const struct {
    const char* file;
    std::string bytes, out;
  } cases[] = {
      {"bom.hlp", "\xEF\xBB\xBF.TOPIC:\r\nContents\r\nx\r\n", ""},
      {"utf8.hlp", "\xEF\xBB\xBF.TOPIC:\r\nContents\r\n\x11" "Caf\xC3\xA9\x1B[2J\xC2\x9B\xFF\x10\r\n",
       "utf8.hlp:3: warning: control byte 0x1B is shown as a glyph\n"
       "utf8.hlp:3: error: link to 'Caf\u00e9\u2190[2J\ufffd\ufffd', a topic that does not exist\n"},
      {"cp437.hlp", ".TOPIC:\r\nContents\r\n\x11" "Caf\x82\x1B[2J\xC3\xA9\x10\r\n",
       "cp437.hlp:3: warning: control byte 0x1B is shown as a glyph\n"
       "cp437.hlp:3: error: link to 'Caf\u00e9\u2190[2J\u251c\u2310', a topic that does not exist\n"},
  };
  for (const auto& c : cases) {
    dir.Write(c.file, c.bytes);
    const ToolRun run = Tool(dir, std::string("check ") + c.file);
    // A case that expects output expects an error in it, hence status 1; a warning alone would
    // need a status of its own.
    EXPECT_EQ(run.status, c.out.empty() ? 0 : 1) << c.file;
    EXPECT_EQ(run.out, c.out) << c.file;
  }
}

TEST(ToolTest, ListGivesTopicsAndLineCounts) {
  const CurrentTempDir dir;
  // The line before the first .TOPIC: belongs to no topic, and neither the marker nor the name
  // line is counted: Contents has a and b, so 2, and the other topic has c, so 1.
  dir.Write("QX.HLP", "pre\r\n.TOPIC:\r\nContents\r\na\r\nb\r\n.TOPIC:\r\nCaf\x82\r\nc\r\n");
  const ToolRun run = Tool(dir, "list QX.HLP");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "       2  Contents\n       1  Caf\u00e9\n");  // names as UTF-8 glyphs
}

// A UTF-8 file is read past its byte order mark, and its names are printed as the viewer
// shows them: no byte of them reaches the terminal as a control character.
TEST(ToolTest, ListReadsAUtf8FileAsTheViewerDoes) {
  const CurrentTempDir dir;
  // Names are not narrowed to code page 437 on the way out: E4 B8 AD is printed as U+4E2D, where
  // ToCp437 would give a question mark.
  dir.Write("u.hlp", "\xEF\xBB\xBF.TOPIC:\r\nContents\r\na\r\n.TOPIC:\r\nCaf\xC3\xA9\r\nb\r\nc\r\n"
                     ".TOPIC:\r\n\xE4\xB8\xAD\x1B[2J\xC2\x9B\xFF\r\nd\r\n");
  const ToolRun run = Tool(dir, "list u.hlp");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "       1  Contents\n       2  Caf\u00e9\n       1  \u4e2d\u2190[2J\ufffd\ufffd\n");
}

TEST(ToolTest, UsageAndFileErrors) {
  const CurrentTempDir dir;
  std::filesystem::create_directory("folder");
  // This file exists so that the -q case fails because of its option and not because of a missing
  // input.
  dir.Write("x.md", "# X\n");
  const struct {
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"", 2, "qxhlp: a command is needed\nUsage: qxhlp check"},
      {"frobnicate", 2, "qxhlp: unknown command frobnicate\nUsage: qxhlp check"},
      {"check -x", 2, "qxhlp: check: unknown option -x\n"},
      {"check a b", 2, "qxhlp: check: one file at most\n"},
      {"check missing.hlp", 2, "qxhlp: missing.hlp: No such file or directory\n"},
      {"check folder", 2, "qxhlp: folder: not a regular file\n"},
      {"list missing.hlp", 2, "qxhlp: missing.hlp: No such file or directory\n"},
      {"from-info", 2, "qxhlp: from-info: nothing to convert\n"},
      {"from-info missing.info", 2, "qxhlp: missing.info: cannot open\n"},
      {"from-markdown -o", 2, "qxhlp: option -o needs a file name\n"},
      {"from-markdown -q x.md", 2, "qxhlp: from-markdown: unknown option -q\n"},
      {"from-markdown missing.md", 2, "qxhlp: missing.md: cannot open\n"},
      {"from-man no-such-page-anywhere", 2, "qxhlp: no-such-page-anywhere: no such manual page\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Tool(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    // Compares the start of the message, since the first two cases give no more than the beginning
    // of the usage text.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.args;
  }
  // An option without its value must not be taken for the name of the file to write.
  EXPECT_FALSE(std::filesystem::exists("-o"));
}

// Each conversion's output passes the check without errors, whatever it had to warn of.
TEST(ToolTest, ConversionsCheckWithoutErrors) {
  const CurrentTempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(QX_FIXTURES "/info"))
    std::filesystem::copy_file(entry.path(), entry.path().filename());
  // The summary is the whole of standard error: the warnings, then the totals. Converting
  // manual.info without coreutils.info turns a reference into a warning and lowers the links from
  // 18 to 12. For the manual pages, 3 topics are the two pages and Contents.
  const struct {
    std::string args;
    std::string summary;
  } cases[] = {
      {"from-info -o info.hlp manual.info coreutils.info", "qxhlp: 5 topics, 18 links, 0 warnings\n"},
      {"from-info -o info.hlp manual.info",
       "qxhlp: warning: reference to a manual not converted: (coreutils)ls invocation\n"
       "qxhlp: 3 topics, 12 links, 1 warnings (reference to a manual not converted: 1)\n"},
      {"from-markdown -o md.hlp " QX_FIXTURES "/markdown/guide.md " QX_FIXTURES "/markdown/notes.md",
       "qxhlp: warning: image: gauge.png in guide.md\n"
       "qxhlp: warning: link to a heading that does not exist: missing one\n"
       "qxhlp: 4 topics, 5 links, 2 warnings (image: 1; link to a heading that does not exist: 1)\n"},
      {"from-man -o man.hlp " QX_FIXTURES "/man/widget.1 " QX_FIXTURES "/man/gadget.7",
       "qxhlp: warning: reference to a page not converted: ls(1) in widget(1)\n"
       "qxhlp: 3 topics, 4 links, 1 warnings (reference to a page not converted: 1)\n"},
  };
  for (const auto& c : cases) {
    const ToolRun convert = Tool(dir, c.args);
    // Warnings do not make a conversion fail.
    EXPECT_EQ(convert.status, 0) << c.args;
    EXPECT_EQ(convert.err, c.summary) << c.args;
    // The word after "-o " is the output name. In the first case "-o " is at 10, the name starts
    // at 13 and the next space is at 21, so the length is 21 - 10 - 3 = 8, "info.hlp".
    const std::string out = c.args.substr(c.args.find("-o ") + 3, c.args.find(' ', c.args.find("-o ") + 3) - c.args.find("-o ") - 3);
    const ToolRun check = Tool(dir, "check " + out);
    EXPECT_EQ(check.status, 0) << c.args << "\n" << check.out;
    EXPECT_EQ(check.out.find("error:"), std::string::npos) << check.out;
  }
  // Two names of one page make one topic.
  const ToolRun twice = Tool(dir, "from-man -o twice.hlp " QX_FIXTURES "/man/widget.1 " QX_FIXTURES "/man/gadget.7 "
                                  QX_FIXTURES "/man/widget.1");
  EXPECT_EQ(twice.status, 0);
  // Searched for and not compared whole, because the reference to ls(1) is warned of as well.
  EXPECT_NE(twice.err.find("qxhlp: warning: page named twice: " QX_FIXTURES "/man/widget.1 is widget(1)\n"),
            std::string::npos) << twice.err;
  // The same totals as for the two pages named once, so the repeated page adds neither a topic nor
  // links.
  EXPECT_NE(twice.err.find("qxhlp: 3 topics, 4 links"), std::string::npos) << twice.err;
  // Stricter than the loop above: even a warning would fail this.
  EXPECT_EQ(Tool(dir, "check twice.hlp").out, "");
  // Without -o the help file goes to standard output.
  const ToolRun toStdout = Tool(dir, "from-info coreutils.info");
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out.rfind(".TOPIC:\r\nContents\r\n", 0), 0u);
}

}  // namespace
