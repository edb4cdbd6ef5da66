// Lines longer than the index's largest read: never held whole, read in parts from the
// checkpoints the index keeps of them, and giving the same as the whole line would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "helpfile/topic_text.h"
#include "platform/lang/error.h"
#include "support/bounded_child.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using lang::Encoding;
using support::TempFile;

constexpr char kStart = '\x11', kEnd = '\x10';

// A line of about size bytes of the pieces that make its places and columns differ from
// its bytes: tabs, link marks, and in UTF-8 text characters of two columns, combining
// marks, invalid and cut sequences.
std::string MixedLine(std::mt19937& random, std::size_t size, Encoding encoding) {
  const std::vector<std::string> pieces =
      encoding == Encoding::Utf8
          ? std::vector<std::string>{"a", "word ", "\t", "\x11", "\x10", "\x11Name\x10", "caf\xC3\xA9",
                                     "\xE4\xB8\xAD", "e\xCC\x81", "\xFF", "\xE4\xB8", "\t\t"}
          : std::vector<std::string>{"a", "word ", "\t", "\x11", "\x10", "\x11Name\x10", "\x80\xFF", "\t\t"};
  std::string line;
  while (line.size() < size) line += pieces[random() % pieces.size()];
  return line;
}

std::string Shown(std::string raw, Encoding encoding) {
  ExpandTabs(raw, encoding);
  return raw;
}

// The row that columns left to left + width - 1 of a line show.
std::string Row(std::string_view shown, std::int64_t left, int width, Encoding encoding) {
  if (encoding == Encoding::Utf8) return lang::utf8::ColumnSlice(shown, static_cast<int>(left), width);
  const auto from = static_cast<std::size_t>(left - 1);
  std::string row(from < shown.size() ? shown.substr(from, static_cast<std::size_t>(width)) : std::string_view());
  return row + std::string(static_cast<std::size_t>(width) - row.size(), ' ');
}

// Every part of line j of text, asked for at the places and columns of positions, is the
// part of the whole line shown.
void ExpectPartsOf(TopicText& text, std::int64_t j, const std::string& shown, Encoding encoding,
                   const std::vector<std::int64_t>& positions, const std::string& what) {
  const bool utf8 = encoding == Encoding::Utf8;
  const std::int64_t size = static_cast<std::int64_t>(shown.size());
  const int columns = utf8 ? lang::utf8::Columns(shown) : static_cast<int>(size);
  EXPECT_EQ(text.Length(j), size) << what;
  for (const std::int64_t p : positions) {
    const std::string at = what + " at " + std::to_string(p);
    for (const char c : {kStart, kEnd}) {
      const std::size_t after = shown.find(c, static_cast<std::size_t>(std::max<std::int64_t>(p, 1) - 1));
      EXPECT_EQ(text.Find(j, c, p), after == std::string::npos ? 0 : static_cast<std::int64_t>(after) + 1) << at;
      const std::size_t before = p < 1 ? std::string::npos : shown.rfind(c, static_cast<std::size_t>(p - 1));
      EXPECT_EQ(text.FindBack(j, c, p), before == std::string::npos ? 0 : static_cast<std::int64_t>(before) + 1) << at;
    }
    const auto from = static_cast<std::size_t>(std::max<std::int64_t>(p, 1) - 1);
    EXPECT_EQ(text.Part(j, p, 9), from < shown.size() ? shown.substr(from, static_cast<std::size_t>(p + 8) - from) : "")
        << at;
    if (utf8) {
      EXPECT_EQ(text.ColumnOf(j, p), p < 1 ? p : lang::utf8::Columns(std::string_view(shown).substr(0, from)) + 1) << at;
      if (p <= columns + 2) {
        EXPECT_EQ(text.PlaceOf(j, p), static_cast<std::int64_t>(lang::utf8::ByteOfColumn(shown, static_cast<int>(p))) + 1)
            << at;
      }
    }
    if (p >= 1 && p <= columns + 2) {
      const TopicText::Shown part = text.Columns(j, p, 37);
      EXPECT_LE(part.column, p) << at;
      EXPECT_EQ(Row(part.text, p - part.column + 1, 37, encoding), Row(shown, p, 37, encoding)) << at;
    }
  }
}

TEST(LongLine, PartsAgreeWithTheWholeLine) {
  for (const Encoding encoding : {Encoding::CodePage437, Encoding::Utf8}) {
    std::mt19937 random(encoding == Encoding::Utf8 ? 7 : 3);
    // Long lines among short ones, with every kind of line end: the lines after a long
    // one are read on from where it ends. The last line ends at the end of the file.
    const std::vector<std::string> raw = {"short one", MixedLine(random, 300000, encoding), "\x11short\x10 two",
                                          "", MixedLine(random, 140000, encoding), "after"};
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\n", "\r", ""};
    std::string bytes;
    for (std::size_t i = 0; i < raw.size(); ++i) bytes += raw[i] + ends[i];
    TempFile file(bytes);
    TopicText text(file.fd(), 1, 0, encoding);
    ASSERT_EQ(text.Count(), 6);
    std::int64_t widest = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const auto j = static_cast<std::int64_t>(i) + 1;
      const std::string shown = Shown(raw[i], encoding);
      const std::string what = (encoding == Encoding::Utf8 ? "UTF-8 line " : "line ") + std::to_string(j);
      EXPECT_EQ(text.Line(j), shown) << what;
      const auto size = static_cast<std::int64_t>(shown.size());
      widest = std::max<std::int64_t>(widest, encoding == Encoding::Utf8 ? lang::utf8::Columns(shown) : size);
      std::vector<std::int64_t> positions = {0, 1, 2, size - 1, size, size + 1, size + 50};
      for (int k = 0; k < 60; ++k) positions.push_back(static_cast<std::int64_t>(random() % (shown.size() + 1)));
      ExpectPartsOf(text, j, shown, encoding, positions, what);
    }
    EXPECT_EQ(text.Widest(), widest);
    EXPECT_EQ(text.LongestSoFar(), static_cast<std::int64_t>(Shown(raw[1], encoding).size()));
  }
}

TEST(LongLine, TheFirstPageIsKnownBeforeTheLongLineIsReadThrough) {
  const std::string line = std::string(1000000, 'x') + "\tend";
  TempFile file("first\r\n" + line + "\r\nlast\r\n");
  TopicText text(file.fd(), 1, 25);
  EXPECT_FALSE(text.Indexed());
  EXPECT_EQ(text.CountSoFar(), 2);
  EXPECT_EQ(text.Columns(1, 1, 5).text, "first");
  EXPECT_EQ(text.Columns(2, 1, 5).text, "xxxxx");
  // Columns past those indexed so far are read on to, up to the line's end.
  const TopicText::Shown tail = text.Columns(2, 999998, 10);
  EXPECT_EQ(tail.column, 999998);
  EXPECT_EQ(tail.text, "xxx   end");
  EXPECT_FALSE(text.Indexed());
  EXPECT_EQ(text.Count(), 3);
  EXPECT_EQ(text.Widest(), 1000000 + 3 + 3);
  EXPECT_EQ(text.Line(3), "last");
}

TEST(LongLine, OnlyAHeaderOfBlanksEndsTheTopic) {
  const std::string blanks(200000, ' ');
  const struct {
    std::string bytes;
    std::int64_t count;
  } cases[] = {
      {"one\r\n.TOPIC:" + blanks + "\r\nB\r\ntext of B\r\n", 1},
      {"one\r\n.TOPIC:" + blanks, 1},
      {"one\r\n.TOPIC:" + blanks + "x\r\nmore\r\n", 3},
      {"one\r\n.TOPIC" + blanks + "\r\nmore\r\n", 3},
  };
  for (const auto& c : cases) {
    TempFile file(c.bytes);
    TopicText text(file.fd(), 1, 25);
    EXPECT_EQ(text.Count(), c.count) << c.bytes.size();
    EXPECT_EQ(text.Line(1), "one");
  }
}

TEST(LongLine, ALongLineTheFileNoLongerHoldsIsAnError) {
  TempFile file("first\r\n" + std::string(300000, 'y') + "\x11z\x10\r\nlast\r\n");
  TopicText text(file.fd(), 1);
  ASSERT_EQ(text.Count(), 3);
  ASSERT_EQ(truncate(file.path().c_str(), 100000), 0);
  const auto raises = [](auto&& read) {
    try {
      read();
    } catch (const lang::Error& e) {
      return e.code() == lang::ErrorCode::InputPastEndOfFile;
    }
    return false;
  };
  EXPECT_TRUE(raises([&] { text.Columns(2, 200000, 10); }));
  EXPECT_TRUE(raises([&] { text.Find(2, kStart, 1); }));
  EXPECT_TRUE(raises([&] { text.Line(3); }));
  // What is still there reads as before.
  EXPECT_EQ(text.Columns(2, 10, 3).text, "yyy");
}

// A line of 2^31 bytes: its first page, its far end, its link and the lines after it, in
// a few megabytes however long the line is.
TEST(LongLine, ALineOfTwoGigabytesInBoundedMemory) {
  const std::int64_t holes = std::int64_t{1} << 31;
  const support::SparseDir dir;
  support::WriteWithHole(dir.PathOf("giant"), "first\r\n", holes, "\x11Target\x10\r\nlast\r\n");
  const int fd = open(dir.PathOf("giant").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const bool fits = support::WithinMemory(std::size_t{64} << 20, [fd, holes] {
    TopicText text(fd, 1, 25);
    const std::int64_t link = holes + 1;  // the place of the start mark
    return text.CountSoFar() == 2 && text.Columns(2, 1, 75).text == std::string(75, '\0') &&
           text.Count() == 3 && text.Widest() == holes + 8 && text.LongestSoFar() == holes + 8 &&
           text.Columns(2, holes - 1, 75).text == std::string(2, '\0') + "\x11Target\x10" &&
           text.Find(2, kStart, 1) == link && text.FindBack(2, kStart, holes + 8) == link &&
           text.Part(2, link + 1, 6) == "Target" && text.Line(3) == "last";
  });
  close(fd);
  EXPECT_TRUE(fits);
}

}  // namespace
}  // namespace qx::helpfile
