/*
 * Runs numbered files against real files in a temporary current directory: reading items, seeking,
 * handing out numbers and opening in both modes. Item gives the text read and NextByte the offset
 * reached, so a test can tell a right answer that consumed too much or too little. Positions given
 * to SeekTo count from 1, offsets from NextByte count from 0. Failures are compared by error code
 * through ExpectError.
 */
#include "platform/lang/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "support/temp_dir.h"

namespace qx::lang {
namespace {


// Passes only when the call throws an Error with this code. A call that returns is recorded as a
// failure but the test goes on; an exception of another type is not caught here.
template <class Call>
void ExpectError(ErrorCode code, Call&& call, const std::string& what) {
  try {
    call();
    ADD_FAILURE() << what << ": no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), code) << what << ": " << e.what();
  }
}

// Spells out CR and LF so that a failing case shows which line end it had and stays on one line.
std::string Printable(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

class FilesTest : public ::testing::Test {
 protected:
  // The whole of the next item.
  std::string Item(int number) {
    // With no limit on the length nothing can be cut, so the flag is there just to satisfy the
    // call.
    bool cut = false;
    return files_.ItemInput(number, std::string::npos, cut);
  }
  // Where the next read starts, from 0, as Descriptor leaves the descriptor's offset.
  std::int64_t NextByte(int number) { return ::lseek(files_.Descriptor(number), 0, SEEK_CUR); }

  // Declared before files_, so it is destroyed after it: the files go first, then their directory.
  support::CurrentTempDir dir_;
  Files files_;
};

TEST_F(FilesTest, ItemInputReadsTheHandOffRules) {
  // Blanks before an item are skipped but a tab is not, and blanks behind an unquoted item belong
  // to it. In quotes, commas and line ends are text; what stands between the closing quote and the
  // delimiter is dropped. So "a, b" tail,next gives a, b and then next.
  const struct {
    std::string content;
    std::vector<std::string> items;  // read in turn, the last one up to the end
  } cases[] = {
      {"Contents\r\n", {"Contents"}},
      {"  Index\r\n", {"Index"}},
      {"Index,Other\r\n", {"Index", "Other"}},
      {"\r\nNext", {"", "Next"}},
      {"Name \r\n", {"Name "}},
      {"a b , c\n", {"a b ", "c"}},
      {"x\ry", {"x", "y"}},
      {"x\r", {"x"}},
      {"last", {"last"}},
      {"\tx\n", {"\tx"}},
      {"\"a, b\" tail,next\r\n", {"a, b", "next"}},
      {"\"line\r\nbreak\"\r\n", {"line\r\nbreak"}},
      {"  \"q\"  ,z", {"q", "z"}},
      {"\"\"\r\n", {""}},
      {"\"unclosed, still", {"unclosed, still"}},
      {"   ", {""}},  // blanks only, up to the end of the file: the empty item
      {"", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.content));
    dir_.Write("QXHELP.TMP", c.content);
    files_.OpenInput(2, "QXHELP.TMP");
    for (const auto& item : c.items) EXPECT_EQ(Item(2), item);
    // The final delimiter must be consumed too: after Contents and its CR LF the offset is 10, not
    // 8.
    EXPECT_EQ(NextByte(2), static_cast<std::int64_t>(c.content.size()));
    EXPECT_EQ(Item(2), "");  // at the end: no error
    files_.Close(2);
  }
}

// An item may be longer than what is kept of it: the rest is read, so that what follows
// is where it would be.
TEST_F(FilesTest, ItemInputKeepsAtMostWhatIsAsked) {
  // Only text of the item itself counts as cut. With 2 kept, the quoted ab is complete although
  // more characters follow its closing quote; with 0 kept, any text at all is cut.
  const struct {
    std::string content;
    std::size_t keep;
    std::string item;
    bool cut;
  } cases[] = {
      {"abcdefgh,next", 3, "abc", true},
      {"abc,next", 3, "abc", false},
      {"ab,next", 3, "ab", false},
      {"  abcdef\r\nnext", 0, "", true},
      {"\"ab, cdef\" dropped,next", 4, "ab, ", true},
      {"\"ab\" dropped and long,next", 2, "ab", false},
      {"\"abcd\"\r\nnext", 4, "abcd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.content));
    dir_.Write("items.txt", c.content);
    files_.OpenInput(1, "items.txt");
    // Starts as the opposite of what is expected, so a call that leaves the flag untouched fails.
    bool cut = !c.cut;
    EXPECT_EQ(files_.ItemInput(1, c.keep, cut), c.item);
    EXPECT_EQ(cut, c.cut);
    EXPECT_EQ(Item(1), "next");
    files_.Close(1);
  }
}

TEST_F(FilesTest, ItemInputConsumesItsDelimiter) {
  dir_.Write("items.txt", "Index,Other\r\nThird");
  files_.OpenInput(1, "items.txt");
  Item(1);
  // "Index," is 6 bytes. "Other" with CR LF adds 7 and gives 13, so the pair is taken as one
  // delimiter.
  EXPECT_EQ(NextByte(1), 6);
  Item(1);
  EXPECT_EQ(NextByte(1), 13);
  EXPECT_EQ(Item(1), "Third");
}

// Lines of many lengths, with line ends of every kind falling on every buffer boundary
// of a power-of-two size, read item by item: seeking back to where a line starts reads
// the same line.
TEST_F(FilesTest, SeekToReturnsToRecordedPositions) {
  // With 4095 letters the CR is the last byte of the first 4096 and its LF opens the next block;
  // with 4096 the whole pair lies behind the boundary.
  for (std::size_t first : {4095u, 4096u, 8191u, 16383u, 32767u, 32768u, 65535u}) {
    SCOPED_TRACE(first);
    std::vector<std::pair<std::int64_t, std::string>> lines{{1, std::string(first, 'x')}};
    std::string content = lines[0].second + "\r\n";
    const char* ends[] = {"\r\n", "\r", "\n"};
    for (int i = 0; i < 3000; ++i) {
      // Lines are 1 to 97 letters long, never empty: a lone CR followed directly by the next LF
      // would read as one line end. Neighbours differ in length and letter, so a seek to the wrong
      // line shows.
      lines.emplace_back(static_cast<std::int64_t>(content.size()) + 1, std::string(1 + i % 97, 'a' + i % 26));
      content += lines.back().second + ends[i % 3];
    }
    dir_.Write("big.txt", content);

    files_.OpenInput(3, "big.txt");
    for (const auto& [at, line] : lines) ASSERT_EQ(Item(3), line) << at;
    EXPECT_EQ(NextByte(3), static_cast<std::int64_t>(content.size()));
    // Goes from the last line towards the first, with k at 0, 1, 3, 7, 8, 10 and so on, so each
    // seek leads back over text already read.
    for (std::size_t k = 0; k < lines.size(); k += 1 + k % 7) {
      const auto& [at, line] = lines[lines.size() - 1 - k];
      files_.SeekTo(3, at);
      EXPECT_EQ(Item(3), line) << at;
    }
    files_.Close(3);
  }
}

TEST_F(FilesTest, SeekingPastTheEndAndBeforeTheStart) {
  dir_.Write("short.txt", "abc\r\n");
  files_.OpenBinary(1, "short.txt");
  // The file has 5 bytes, so position 6 is its end, offset 5. Position 100 is accepted as well,
  // and reading there leaves the offset at 99.
  files_.SeekTo(1, 6);
  EXPECT_EQ(Item(1), "");
  EXPECT_EQ(NextByte(1), 5);
  files_.SeekTo(1, 100);
  EXPECT_EQ(Item(1), "");
  EXPECT_EQ(NextByte(1), 99);
  ExpectError(ErrorCode::IllegalFunctionCall, [&] { files_.SeekTo(1, 0); }, "position 0");
  // The refused seek must leave the file usable.
  files_.SeekTo(1, 2);
  EXPECT_EQ(Item(1), "bc");
}

TEST_F(FilesTest, DescriptorReadsFromTheCurrentPosition) {
  dir_.Write("topic.txt", "head\r\nbody of the topic\r\nnext\r\n");
  files_.OpenInput(1, "topic.txt");
  EXPECT_EQ(Item(1), "head");
  char block[4];
  // Reading the descriptor directly must begin at offset 6, right behind the first line end. It
  // moves the offset by 4 without going through files_, and SeekTo must still find position 7
  // afterwards.
  ASSERT_EQ(::read(files_.Descriptor(1), block, sizeof block), 4);
  EXPECT_EQ(std::string(block, 4), "body");
  files_.SeekTo(1, 7);
  EXPECT_EQ(Item(1), "body of the topic");
  EXPECT_EQ(Item(1), "next");
}

TEST_F(FilesTest, FreeFileGivesTheLowestFreeNumber) {
  dir_.Write("f.txt", "x");
  EXPECT_EQ(files_.FreeFile(), 1);
  // Asking for a number does not reserve it: it stays free until a file is opened under it, so
  // this loop starts at 1 again.
  for (int n = 1; n <= 3; ++n) files_.OpenInput(files_.FreeFile(), "f.txt");
  EXPECT_TRUE(files_.IsOpen(3));
  files_.Close(2);
  EXPECT_FALSE(files_.IsOpen(2));
  EXPECT_EQ(files_.FreeFile(), 2);
  files_.OpenInput(2, "f.txt");
  EXPECT_EQ(files_.FreeFile(), 4);
  // Numbers 1 to 3 are in use already, so this fills the range up to 255, the highest number.
  for (int n = 4; n <= 255; ++n) files_.OpenInput(n, "f.txt");
  ExpectError(ErrorCode::TooManyFiles, [&] { files_.FreeFile(); }, "all taken");
  files_.CloseAll();
  EXPECT_EQ(files_.FreeFile(), 1);
  EXPECT_FALSE(files_.IsOpen(255));
}

TEST_F(FilesTest, NumbersAreChecked) {
  dir_.Write("f.txt", "x");
  files_.OpenInput(5, "f.txt");
  ExpectError(ErrorCode::FileAlreadyOpen, [&] { files_.OpenInput(5, "f.txt"); }, "reopen");
  ExpectError(ErrorCode::FileAlreadyOpen, [&] { files_.OpenBinary(5, "f.txt"); }, "binary");
  ExpectError(ErrorCode::BadFileNumber, [&] { files_.OpenInput(0, "f.txt"); }, "0");
  ExpectError(ErrorCode::BadFileNumber, [&] { files_.OpenInput(256, "f.txt"); }, "256");
  ExpectError(ErrorCode::BadFileNumber, [&] { Item(6); }, "not open");
  ExpectError(ErrorCode::BadFileNumber, [&] { files_.Length(-1); }, "-1");
  // Close and IsOpen accept any number, even one out of range, whereas opening and reading throw.
  // None of the refused calls may disturb file 5.
  files_.Close(6);  // not open: nothing happens
  files_.Close(0);
  files_.Close(999);
  EXPECT_TRUE(files_.IsOpen(5));
  EXPECT_FALSE(files_.IsOpen(0));
  EXPECT_FALSE(files_.IsOpen(256));
}

TEST_F(FilesTest, OpenInputRefusesWhatIsNotARegularFile) {
  std::filesystem::create_directory("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);  // opening it must not wait for a writer
  const struct {
    const char* name;
    ErrorCode code;
  } cases[] = {
      {"missing.txt", ErrorCode::FileNotFound},
      {"nodir/missing.txt", ErrorCode::FileNotFound},
      {"folder", ErrorCode::PathFileAccessError},
      {"pipe", ErrorCode::PathFileAccessError},
      {"", ErrorCode::BadFileName},
  };
  for (const auto& c : cases) {
    ExpectError(c.code, [&] { files_.OpenInput(1, c.name); }, c.name);
    // A failed open must leave the number free; the next case uses it again.
    EXPECT_FALSE(files_.IsOpen(1)) << c.name;
  }
  // The explicit length carries the NUL into the name. As a C string it would end after the a and
  // be a valid name.
  ExpectError(ErrorCode::BadFileName,
              [&] { files_.OpenInput(1, std::string_view("a\0b", 3)); }, "NUL");
}

TEST_F(FilesTest, OpenBinaryCreatesAMissingFileEmpty) {
  files_.OpenBinary(1, "QXHELP.TMP");
  EXPECT_EQ(files_.Length(1), 0);
  EXPECT_EQ(Item(1), "");
  files_.Close(1);
  EXPECT_TRUE(std::filesystem::is_regular_file("QXHELP.TMP"));

  dir_.Write("held.txt", "twelve bytes");
  files_.OpenBinary(1, "held.txt");
  // Opening an existing file must not empty it.
  EXPECT_EQ(files_.Length(1), 12);
  files_.Close(1);
  EXPECT_EQ(dir_.Read("held.txt"), "twelve bytes");

  // A file the user may only read still opens.
  dir_.Write("readonly.txt", "abc");
  ::chmod("readonly.txt", 0444);
  // Permission bits do not hold back root, so the case tells something only when run as an
  // ordinary user.
  files_.OpenBinary(1, "readonly.txt");
  EXPECT_EQ(files_.Length(1), 3);
  files_.Close(1);
}

TEST_F(FilesTest, OpenBinaryNeverCreatesThroughADanglingLink) {
  std::filesystem::create_symlink("target.txt", "link.txt");
  std::filesystem::create_directory("folder");
  ExpectError(ErrorCode::PathFileAccessError, [&] { files_.OpenBinary(1, "link.txt"); },
              "dangling link");
  // The link points to a name that does not exist. Creating through it would make target.txt
  // appear, which the error code alone would not reveal.
  EXPECT_FALSE(std::filesystem::exists("target.txt"));
  ExpectError(ErrorCode::PathFileAccessError, [&] { files_.OpenBinary(1, "folder"); },
              "directory");
  EXPECT_FALSE(files_.IsOpen(1));
}

TEST_F(FilesTest, NamesAreFoundWithoutRegardToCase) {
  dir_.Write("qx.hlp", ".TOPIC:\r\nContents\r\n");
  files_.OpenInput(1, "QX.HLP");
  EXPECT_EQ(Item(1), ".TOPIC:");
  // The same file is open under two numbers at once, in both modes. Its length is 9 bytes for the
  // first line and 10 for the second, line ends included.
  files_.OpenBinary(2, "Qx.Hlp");
  EXPECT_EQ(files_.Length(2), 19);
}

}  // namespace
}  // namespace qx::lang
