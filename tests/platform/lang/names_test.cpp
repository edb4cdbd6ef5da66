/*
 * Checks file name lookup, deletion and the current directory against real files on disk. Each
 * test first makes a fresh temporary directory current, so the relative names that follow land
 * there. Several tests put names that differ only in case side by side, which needs a file system
 * that tells them apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/lang/error.h"
#include "platform/lang/files.h"
#include "support/temp_dir.h"

namespace qx::lang {
namespace {

namespace fs = std::filesystem;

// Turns the thrown Error into its code, so that tables can compare it. When Kill succeeds, the
// failure is recorded and Overflow comes back, a code none of the callers here expect.
ErrorCode KillError(const std::string& name) {
  try {
    Kill(name);
  } catch (const Error& e) {
    return e.code();
  }
  ADD_FAILURE() << "Kill(" << name << ") gave no error";
  return ErrorCode::Overflow;
}

TEST(Names, ResolveNamePrefersTheExactName) {
  support::CurrentTempDir dir;
  dir.Write("exact.txt", "");
  dir.Write("EXACT.TXT", "");
  dir.Write("Ab", "");
  dir.Write("aB", "");
  fs::create_directory("Sub");
  dir.Write("Sub/file.txt", "");
  fs::create_directory("data");
  // The target does not exist, so a lookup that followed links would miss this name.
  fs::create_symlink("nowhere", "Dangling");
  const struct {
    const char* name;
    const char* resolved;
  } cases[] = {
      {"exact.txt", "exact.txt"},
      {"EXACT.TXT", "EXACT.TXT"},
      {"Exact.Txt", "EXACT.TXT"},    // first in byte order
      {"ab", "Ab"},
      {"Sub/FILE.TXT", "Sub/file.txt"},
      {"SUB/file.txt", "SUB/file.txt"},  // only the last part is looked up
      {"DATA", "DATA"},              // a directory is not a file to resolve to
      {"dangling", "Dangling"},      // a link is a name like any other
      {"missing", "missing"},
      {"Sub/", "Sub/"},
      {"a?", "a?"},                  // no patterns
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveName(c.name), c.resolved) << c.name;
  // The directory on disk is Sub, so a path through SUB comes back unchanged even though its last
  // part has a case-blind match.
  const std::string absolute = (dir.Path() / "SUB").string() + "/File.Txt";
  EXPECT_EQ(ResolveName(absolute), absolute);
  EXPECT_EQ(ResolveName((dir.Path() / "Sub/File.Txt").string()),
            (dir.Path() / "Sub/file.txt").string());
}

TEST(Names, KillDeletesTheExactFileOnly) {
  support::CurrentTempDir dir;
  dir.Write("QXHELP.TMP", "x");
  dir.Write("qxhelp.tmp", "y");
  Kill("QXHELP.TMP");
  EXPECT_FALSE(fs::exists("QXHELP.TMP"));
  EXPECT_TRUE(fs::exists("qxhelp.tmp"));
}

TEST(Names, KillDeletesEveryCaseBlindMatchWhenNoExactOne) {
  support::CurrentTempDir dir;
  dir.Write("QxHelp.tmp", "x");
  dir.Write("qxhelp.TMP", "y");
  // One character longer than the name killed below, so matching by prefix would delete it too.
  dir.Write("qxhelp.tmp2", "z");
  Kill("QXHELP.TMP");
  EXPECT_FALSE(fs::exists("QxHelp.tmp"));
  EXPECT_FALSE(fs::exists("qxhelp.TMP"));
  EXPECT_TRUE(fs::exists("qxhelp.tmp2"));
}

TEST(Names, KillRemovesALinkAndKeepsItsTarget) {
  support::CurrentTempDir dir;
  dir.Write("target.txt", "keep me");
  fs::create_symlink("target.txt", "link.txt");
  fs::create_symlink("nowhere", "dangling");
  Kill("LINK.TXT");
  Kill("dangling");
  // is_symlink looks at the link itself. exists follows it, and would be false for the dangling
  // link even if Kill had left it in place.
  EXPECT_FALSE(fs::is_symlink("link.txt"));
  EXPECT_FALSE(fs::is_symlink("dangling"));
  EXPECT_EQ(dir.Read("target.txt"), "keep me");
}

TEST(Names, KillTakesWildcardsLiterally) {
  support::CurrentTempDir dir;
  dir.Write("a1", "");
  dir.Write("a2", "");
  dir.Write("x?", "");
  dir.Write("xy", "");
  EXPECT_EQ(KillError("a*"), ErrorCode::FileNotFound);
  EXPECT_EQ(KillError("a?"), ErrorCode::FileNotFound);
  // Matches x? without regard to case, while xy survives: the question mark stands for itself here
  // too.
  Kill("X?");
  EXPECT_FALSE(fs::exists("x?"));
  EXPECT_TRUE(fs::exists("a1"));
  EXPECT_TRUE(fs::exists("a2"));
  EXPECT_TRUE(fs::exists("xy"));
}

TEST(Names, KillReportsWhatItCannotDelete) {
  support::CurrentTempDir dir;
  fs::create_directory("folder");
  dir.Write("plain", "");
  // The exact name of a directory gives an access error, but the case-blind search passes over
  // directories, so FOLDER finds nothing.
  const struct {
    const char* name;
    ErrorCode code;
  } cases[] = {
      {"missing", ErrorCode::FileNotFound},
      {"nodir/missing", ErrorCode::FileNotFound},
      {"FOLDER", ErrorCode::FileNotFound},  // directories are not files to delete
      {"folder", ErrorCode::PathFileAccessError},
      {"plain/inside", ErrorCode::PathFileAccessError},
      {"", ErrorCode::BadFileName},
  };
  for (const auto& c : cases) EXPECT_EQ(KillError(c.name), c.code) << c.name;
  EXPECT_TRUE(fs::is_directory("folder"));
}

TEST(Names, CurrentDirectoryIsTheAbsolutePath) {
  support::CurrentTempDir dir;
  EXPECT_EQ(CurrentDirectory(), dir.Path().string());
  fs::create_directory("inner");
  fs::current_path("inner");
  EXPECT_EQ(CurrentDirectory(), (dir.Path() / "inner").string());
  fs::current_path("/");
  EXPECT_EQ(CurrentDirectory(), "/");
}

TEST(Names, ARemovedCurrentDirectoryIsAnAccessError) {
  support::CurrentTempDir dir;
  fs::create_directory("gone");
  fs::current_path("gone");
  // Removed by its absolute path while still current, which leaves the process in a directory that
  // no longer has a name.
  fs::remove(dir.Path() / "gone");
  try {
    CurrentDirectory();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::PathFileAccessError);
  }
}

}  // namespace
}  // namespace qx::lang
