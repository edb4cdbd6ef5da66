// The topic hand-off file on its own: what GetHelpTopic reads, what it leaves behind.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/app_fixture.h"
#include "shell/directory_watch.h"
#include "shell/qxhelp_module.h"

namespace qx::shell {
namespace {

using test::DirectoryWatch;

// Runs GetHelpTopic and IsFileEmpty against real files in the directory Dir() names, and checks
// both the answer and what is left on disk. Most tests put a QXHELP.TMP there, or leave it out,
// call Topic() and then look for the file; the last one calls IsFileEmpty directly. The look at
// the disk has to follow the call, because the call is what deletes. Table-driven tests use one
// directory for all their rows, so a file left by one row would be there for the next.
class HandOffTest : public AppTest {
 protected:
  // The starting text is one that no test expects, so a GetHelpTopic that leaves its argument
  // unwritten fails the comparison.
  std::string Topic() {
    std::string topic = "unchanged";
    GetHelpTopic(topic);
    EXPECT_FALSE(AnyFileOpen());
    return topic;
  }

  std::vector<std::filesystem::path> Entries() const {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) entries.push_back(entry.path());
    return entries;
  }
};

// The strings are built from C literals, which end at the first NUL, so no row can hold a NUL
// byte.
struct TopicCase {
  const char* what;
  std::string bytes;
  std::string topic;
};

TEST_F(HandOffTest, FirstItemIsTheTopicAndTheFileIsDeleted) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x11B" would be
  // one escape, not byte 0x11 and a B.
  const TopicCase cases[] = {
      {"a name and CR LF", "Printing\r\n", "Printing"},
      {"blanks before the name are skipped", "  Index\r\n", "Index"},
      {"a comma ends the item", "Index,Other\r\n", "Index"},
      {"only the first line counts", "Index\r\nOther\r\n", "Index"},
      {"an empty first line", "\r\nIndex\r\n", ""},
      {"a trailing blank stays", "DIGITRON \r\n", "DIGITRON "},
      {"letter case is kept", "digitron\r\n", "digitron"},
      {"a lone LF ends the line", "Printing\nOther\n", "Printing"},
      {"a lone CR ends the line", "Printing\rOther", "Printing"},
      {"the end of the file ends the item", "Printing", "Printing"},
      {"blanks only and no line end", "   ", ""},
      {"a quoted item keeps its comma", "\"Index, Other\"\r\n", "Index, Other"},
      {"control bytes stay bytes", "A\x11" "B\r\n", "A\x11" "B"},
      {"an editor's byte order mark is skipped", "\xEF\xBB\xBF" "Contents\r\n", "Contents"},
      {"then blanks are skipped as ever", "\xEF\xBB\xBF  Index\r\n", "Index"},
      {"and a quoted item is read as one", "\xEF\xBB\xBF\"Index, Other\"\r\n", "Index, Other"},
      {"the mark alone is an empty first line", "\xEF\xBB\xBF", ""},
      {"only a whole mark, and only at the start", "\xEF\xBB" "A\r\n", "\xEF\xBB" "A"},
      {"a mark later on is part of the name", "A\xEF\xBB\xBF\r\n", "A\xEF\xBB\xBF"},
  };
  for (const TopicCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("QXHELP.TMP", c.bytes);
    EXPECT_EQ(Topic(), c.topic);
    EXPECT_FALSE(Exists("QXHELP.TMP"));
  }
}

// A name longer than any topic's keeps its first megabyte and is shown cut; the rest of
// the file is read without being kept, however large it is.
TEST_F(HandOffTest, AnOversizedNameIsCut) {
  const std::string longest(kLongestTopic, 'n');
  WriteFile("QXHELP.TMP", longest + "\r\n");
  EXPECT_EQ(Topic(), longest) << "the longest name is whole";
  // One character over the limit: the last n, the comma and "next" are all dropped, and the result
  // is the limit's worth of n plus three dots.
  WriteFile("QXHELP.TMP", longest + "n,next\r\n");
  EXPECT_EQ(Topic(), longest + "...");
  EXPECT_FALSE(Exists("QXHELP.TMP"));

  // 64 MB of NUL bytes, without their disk space.
  WriteFile("QXHELP.TMP", "");
  // These 67,108,864 bytes hold no comma and no line end, so the item runs to the end of the file.
  std::filesystem::resize_file(Dir() / "QXHELP.TMP", 64u << 20);
  EXPECT_EQ(Topic(), std::string(kLongestTopic, '\0') + "...");
  EXPECT_FALSE(Exists("QXHELP.TMP"));
}

TEST_F(HandOffTest, MissingOrEmptyFileGivesContents) {
  // No value means no file is written, an empty string means a file of zero bytes. Neither is the
  // same as an empty first line, which gives an empty topic.
  const std::optional<std::string> contents[] = {std::nullopt, std::string()};
  for (const auto& bytes : contents) {
    SCOPED_TRACE(bytes ? "empty file" : "no file");
    if (bytes) WriteFile("QXHELP.TMP", *bytes);
    EXPECT_EQ(Topic(), "Contents");
    EXPECT_FALSE(Exists("QXHELP.TMP"));
  }
}

TEST_F(HandOffTest, NameIsFoundWithoutRegardToCase) {
  WriteFile("qxhelp.tmp", "Index\r\n");
  EXPECT_EQ(Topic(), "Index");
  EXPECT_FALSE(Exists("qxhelp.tmp"));
}

TEST_F(HandOffTest, MissingFileIsNeverCreated) {
  // Read-only: a program that creates the file to test for it fails here (unless it
  // runs as root, which the watch catches).
  ASSERT_EQ(chmod(Dir().c_str(), 0555), 0);
  // The watch has to start before the call: a file created and deleted again within it would not
  // show afterwards.
  DirectoryWatch watch(Dir());
  ASSERT_TRUE(watch.Ok());
  EXPECT_EQ(Topic(), "Contents");
  EXPECT_TRUE(watch.Created().empty());
}

TEST_F(HandOffTest, LinkIsDeletedAndItsTargetKept) {
  WriteFile("target.txt", "Printing\r\n");
  // The relative target is resolved from the link's own directory, not from the current one.
  std::filesystem::create_symlink("target.txt", Dir() / "QXHELP.TMP");
  EXPECT_EQ(Topic(), "Printing");
  EXPECT_FALSE(Exists("QXHELP.TMP"));
  EXPECT_EQ(ReadFile("target.txt"), "Printing\r\n");
}

TEST_F(HandOffTest, DanglingLinkDoesNotCreateItsTarget) {
  // Opening such a link with creation allowed would make nowhere.txt.
  std::filesystem::create_symlink("nowhere.txt", Dir() / "QXHELP.TMP");
  EXPECT_EQ(Topic(), "Contents");
  EXPECT_FALSE(Exists("nowhere.txt"));
}

struct EmptyCase {
  const char* what;
  std::string name;
  std::string onDisk;  // the file written first; empty: none
  std::string bytes;
  std::string normalised;
  // Also true for a blank name and for a missing file.
  bool isEmpty;
  bool survives;
};

TEST_F(HandOffTest, IsFileEmptyNormalisesTheNameAndRemovesEmptyFiles) {
  const EmptyCase cases[] = {
      {"blank name", "   ", "", "", "", true, false},
      {"missing file", " qxhelp.tmp ", "", "", "QXHELP.TMP", true, false},
      {"empty file", "QXHELP.TMP", "QXHELP.TMP", "", "QXHELP.TMP", true, false},
      {"empty file in small letters", "QXHELP.TMP", "qxhelp.tmp", "", "QXHELP.TMP", true, false},
      {"file with bytes", "  QxHelp.Tmp", "qxhelp.tmp", " ", "QXHELP.TMP", false, true},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Tests the name, not the bytes: a row for an empty file has no bytes but still needs its
    // file.
    if (!c.onDisk.empty()) WriteFile(c.onDisk, c.bytes);
    // A copy, since IsFileEmpty rewrites the name in place: "  QxHelp.Tmp" comes back as
    // "QXHELP.TMP".
    std::string name = c.name;
    // The opposite of the answer, so that an answer left unwritten shows.
    bool isEmpty = !c.isEmpty;
    IsFileEmpty(name, isEmpty);
    EXPECT_EQ(name, c.normalised);
    EXPECT_EQ(isEmpty, c.isEmpty);
    EXPECT_FALSE(AnyFileOpen());
    const auto entries = Entries();
    EXPECT_EQ(entries.size(), c.survives ? 1U : 0U);
    for (const auto& entry : entries) {
      // Only the caller's string is put in capitals; the file on disk keeps its small letters.
      EXPECT_EQ(entry.filename(), c.onDisk);
      EXPECT_EQ(ReadFile(c.onDisk), c.bytes);
      // Clears the survivor so that the count of entries starts from zero for a following row.
      // Entries() returned a finished list, so removing here disturbs no directory iteration.
      std::filesystem::remove(entry);
    }
  }
}

}  // namespace
}  // namespace qx::shell
