// The help file a conversion writes with -o: through a temporary file made exclusively
// beside it, never through a link planted there, never over one of the inputs, with the
// permission bits of the file it replaces, and nothing left behind when it fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qxhlp/tool_child.h"
#include "support/temp_dir.h"

namespace qx::qxhlp {
namespace {

using support::CurrentTempDir;

bool RegularFile(const char* name) {
  struct stat st {};
  return ::lstat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool TemporaryLeft() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

// A link at the name a temporary file once had (".OUT.tmp-PID"), or at OUT itself: the
// file it points to stays as it is, and OUT becomes a help file of its own.
TEST(OutputFileTest, LinksPlantedAreNotFollowed) {
  const CurrentTempDir dir;
  dir.Write("a.md", "# A\n\nText.\n");
  const std::string victim = dir.PathOf("victim").string();
  const struct {
    const char* name;
    std::function<void()> plant;
  } cases[] = {
      {"at the temporary name",
       [&] { std::filesystem::create_symlink(victim, ".out.hlp.tmp-" + std::to_string(::getpid())); }},
      {"at the output", [&] { std::filesystem::create_symlink(victim, "out.hlp"); }},
  };
  for (const auto& c : cases) {
    dir.Write("victim", "orig\n");
    std::filesystem::remove("out.hlp");
    const ChildRun run = RunToolChild({"from-markdown", "-o", "out.hlp", "a.md"}, c.plant);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(dir.Read("victim"), "orig\n") << c.name;
    EXPECT_TRUE(RegularFile("out.hlp")) << c.name;
    EXPECT_EQ(dir.Read("out.hlp").rfind(".TOPIC:\r\nContents\r\nText.\r\n", 0), 0u) << c.name;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string().starts_with(".out.hlp.tmp-")) std::filesystem::remove(entry.path());
  }
}

TEST(OutputFileTest, AnInputIsNeverWrittenOver) {
  const CurrentTempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(QX_FIXTURES "/info"))
    std::filesystem::copy_file(entry.path(), entry.path().filename());
  dir.Write("a.md", "# A\n\nText.\n");
  std::filesystem::create_hard_link("a.md", "same.md");
  std::filesystem::copy_file(QX_FIXTURES "/man/widget.1", "widget.1");
  const struct {
    std::vector<std::string> args;
    const char* input;
  } cases[] = {
      {{"from-markdown", "-o", "a.md", "a.md"}, "a.md"},
      {{"from-markdown", "-o", "./a.md", "a.md"}, "a.md"},
      {{"from-markdown", "-o", "same.md", "a.md"}, "a.md"},  // the same file by another name
      {{"from-info", "-o", "manual.info-1", "manual.info"}, "manual.info-1"},  // a sub-file
      {{"from-man", "-o", "widget.1", "./widget.1"}, "widget.1"},
  };
  for (const auto& c : cases) {
    const std::string before = dir.Read(c.input);
    const ChildRun run = RunToolChild(c.args);
    EXPECT_EQ(run.status, 2) << c.args[2];
    EXPECT_EQ(run.err, "qxhlp: " + c.args[2] + ": is one of the files converted; it is left as it is\n");
    EXPECT_EQ(dir.Read(c.input), before) << c.args[2];
    EXPECT_FALSE(TemporaryLeft()) << c.args[2];
  }
}

TEST(OutputFileTest, PermissionBitsAreKept) {
  const CurrentTempDir dir;
  dir.Write("a.md", "# A\n");
  dir.Write("private.hlp", "old\n");
  ASSERT_EQ(::chmod("private.hlp", 0600), 0);
  const mode_t saved = ::umask(027);
  const ChildRun existing = RunToolChild({"from-markdown", "-o", "private.hlp", "a.md"});
  const ChildRun fresh = RunToolChild({"from-markdown", "-o", "new.hlp", "a.md"});
  ::umask(saved);
  ASSERT_EQ(existing.status, 0) << existing.err;
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  struct stat st {};
  ASSERT_EQ(::stat("private.hlp", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat("new.hlp", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // 0666 less the umask
}

TEST(OutputFileTest, NothingIsLeftWhenTheFileCannotBeWritten) {
  const CurrentTempDir dir;
  dir.Write("a.md", "# A\n");
  std::filesystem::create_directory("folder");
  const ChildRun run = RunToolChild({"from-markdown", "-o", "folder", "a.md"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "qxhlp: folder: cannot write\n");
  EXPECT_FALSE(TemporaryLeft());
  EXPECT_TRUE(std::filesystem::is_empty("folder"));
}

}  // namespace
}  // namespace qx::qxhlp
