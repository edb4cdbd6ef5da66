#include "helpfile/topic_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "helpfile/line_reader.h"
#include "platform/lang/error.h"
#include "platform/lang/text.h"
#include "support/help_file_text.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

// A help file of many topics spread over several read blocks, with what the table must
// say about each: names repeat, in other letter cases too, on both sides of block
// boundaries. With long lines it is megabytes long, and what is left of it once a lookup
// has gone some way or the bounds are asked for is read in pieces.
struct BigFile {
  std::string bytes;
  std::vector<TopicEntry> topics;  // entry i + 1

  explicit BigFile(std::size_t lineLength = 90) {
    support::HelpFileBuilder file;
    const std::string filler(lineLength, 'f');
    for (int i = 1; i <= 3000; ++i) {
      std::string name = "Topic " + std::to_string(i);
      if (i == 2 || i == 2900) name = "Twice";
      if (i == 1500) name = "TWICE";
      if (i == 2999) name = "Late";
      if (i == 3000) name = "late";
      file.Topic(".TOPIC:", name);
      for (int j = 0; j < i % 5; ++j) file.Line(filler);
    }
    bytes = file.Bytes();
    for (const auto& t : file.Topics()) topics.push_back({t.name, t.textStart, t.lines});
  }
  // The first topic of that name, letter case aside; 0 for none.
  std::int64_t First(const std::string& name) const {
    for (std::size_t i = 0; i < topics.size(); ++i)
      if (lang::UpperCase(topics[i].name) == lang::UpperCase(name)) return static_cast<std::int64_t>(i) + 1;
    return 0;
  }
};

void ExpectEntry(TopicTable& table, std::int64_t i, const TopicEntry& want, const std::string& what) {
  const TopicEntry got = table[i];
  EXPECT_EQ(got.name, want.name) << what << ", entry " << i;
  EXPECT_EQ(got.textStart, want.textStart) << what << ", entry " << i;
  EXPECT_EQ(got.lineCount, want.lineCount) << what << ", entry " << i;
}

TEST(TopicTable, StartsWithFiftyEmptyPlaces) {
  TopicTable table;
  EXPECT_EQ(table.UpperBound(), 50);
  EXPECT_EQ(table.Count(), 0);
  for (std::int64_t i = 0; i <= 50; ++i) {
    EXPECT_EQ(table[i].name, "");
    EXPECT_EQ(table[i].textStart, 0);
    EXPECT_EQ(table[i].lineCount, 0);
  }
}

TEST(TopicTable, GrowsByFiftyKeepingEntriesAndIsCutToTheCount) {
  TopicTable table;
  const struct {
    int added;
    std::int64_t room;
  } steps[] = {{50, 50}, {51, 100}, {100, 100}, {101, 150}, {120, 150}};
  int added = 0;
  for (const auto& step : steps) {
    for (; added < step.added; ++added) {
      table.AddTopic("T" + std::to_string(added + 1), 1000 + added);
      table.SetLineCount(added + 1, added % 7);
    }
    EXPECT_EQ(table.UpperBound(), step.room) << step.added << " topics";
  }
  table.Cut();
  EXPECT_EQ(table.UpperBound(), 120);
  for (int i = 1; i <= 120; ++i) {
    EXPECT_EQ(table[i].name, "T" + std::to_string(i));
    EXPECT_EQ(table[i].textStart, 1000 + i - 1);
    EXPECT_EQ(table[i].lineCount, (i - 1) % 7);
  }
}

TEST(TopicTable, LookupIgnoresLetterCaseOnlyAndTheFirstEntryWins) {
  TopicTable table;
  for (const char* name : {"Contents", "Printing", "PRINTING", "Trail ", "caf\x82", "", "Last"})
    table.AddTopic(name, 1);
  table.Cut();
  const struct {
    const char* asked;
    std::int64_t entry;
  } cases[] = {
      {"Contents", 1}, {"contents", 1}, {"CONTENTS", 1}, {"printing", 2}, {"PRINTING", 2},
      {"Trail ", 4},   {"Trail", 0},    {"trail ", 4},   {" Trail ", 0},  {"CAF\x90", 5},
      {"caf\x82", 5},  {"Last", 7},     {"Lastx", 0},    {"Las", 0},      {"Nothing", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(table.Lookup(c.asked), c.entry) << '"' << c.asked << '"';
}

TEST(TopicTable, FortyThousandTopicsAreFoundBeyondTheSixteenBitRange) {
  TopicTable table;
  for (int i = 1; i <= 40000; ++i) table.AddTopic("Topic " + std::to_string(i), i);
  table.Cut();
  EXPECT_EQ(table.UpperBound(), 40000);
  for (int i : {1, 32767, 32768, 39999, 40000}) {
    EXPECT_EQ(table.Lookup("TOPIC " + std::to_string(i)), i);
    EXPECT_EQ(table[i].textStart, i);
  }
}

}  // namespace
}  // namespace qx::helpfile

namespace qx::helpfile {
namespace {

// However far the table has read when a name is asked for, the answer is the whole
// file's: the first topic of the name, with its own line count.
TEST(TopicTableOnDemand, LookupsInAnyOrderAnswerAsTheWholeFile) {
  for (const std::size_t lineLength : {std::size_t{90}, std::size_t{1500}}) {
    const BigFile big(lineLength);
    ASSERT_GT(big.bytes.size(), 3 * LineReader::kBlockSize);
    TempFile file(big.bytes);
    const std::vector<std::vector<std::string>> orders = {
        {"topic 1", "twice", "Topic 1499", "late", "Topic 3000", "nothing"},
        {"LATE", "twice", "topic 1", "Twice"},
        {"nothing", "Twice", "late", "Topic 2"},
        {"Topic 1501", "twice", "TWICE", "Topic 2898"},
        {"Topic 2901", "TWICE"},
    };
    for (const auto& order : orders) {
      TopicTable table(file.fd());
      for (const std::string& name : order) {
        const std::int64_t want = big.First(name);
        ASSERT_EQ(table.Lookup(name), want) << name << " in order starting " << order.front() << ", lines of "
                                            << lineLength;
        if (want != 0) ExpectEntry(table, want, big.topics[static_cast<std::size_t>(want) - 1], name);
      }
    }
  }
}

// The Index asks for the bounds and then every entry: the table reads on to the end and
// lists every topic in file order, whatever was asked before.
TEST(TopicTableOnDemand, BoundsFinishTheTableInFileOrder) {
  for (const std::size_t lineLength : {std::size_t{90}, std::size_t{1500}}) {
    const BigFile big(lineLength);
    TempFile file(big.bytes);
    for (const char* first : {"", "topic 1", "Topic 20", "Topic 1700"}) {
      TopicTable table(file.fd());
      if (*first != '\0') {
        ASSERT_NE(table.Lookup(first), 0);
      }
      ASSERT_EQ(table.UpperBound(), static_cast<std::int64_t>(big.topics.size())) << first;
      EXPECT_EQ(table.Count(), table.UpperBound());
      EXPECT_EQ(table[0].lineCount, 0);
      for (std::size_t i = 0; i < big.topics.size(); ++i)
        ExpectEntry(table, static_cast<std::int64_t>(i) + 1, big.topics[i], std::string("after ") + first);
    }
  }
}

// An entry asked for by number is read up to its end, not further: the rest of the file is
// read when it is asked for. Seen here by changing the file behind the table's back.
TEST(TopicTableOnDemand, ReadsOnlyAsFarAsAsked) {
  const std::string head = ".TOPIC:\r\nFirst\r\none\r\n.TOPIC:\r\nSecond\r\ntwo\r\n";
  const std::string gap(6 * LineReader::kBlockSize, 'g');
  TempFile file(head + gap + "\r\n.TOPIC:\r\nOld\r\n");
  TopicTable table(file.fd());
  EXPECT_TRUE(table.HasTopics());
  ExpectEntry(table, 1, {"First", static_cast<std::int64_t>(std::string(".TOPIC:\r\nFirst\r\n").size()) + 1, 1},
              "first");
  const std::string tail = "\r\n.TOPIC:\r\nNew\r\n.TOPIC:\r\nNewer\r\n";
  const int writer = open(file.path().c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(pwrite(writer, tail.data(), tail.size(), static_cast<off_t>(head.size() + gap.size())),
            static_cast<ssize_t>(tail.size()));
  close(writer);
  EXPECT_EQ(table.Count(), 4);
  EXPECT_EQ(table.Lookup("old"), 0);
  EXPECT_EQ(table.Lookup("newer"), 4);
}

TEST(TopicTableOnDemand, ReadsItsOwnCopyOfTheDescriptor) {
  const BigFile big;
  TempFile file(big.bytes);
  const int fd = open(file.path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  TopicTable table(fd);
  ASSERT_TRUE(table.HasTopics());
  close(fd);
  EXPECT_EQ(table.Lookup("late"), 2999);
  EXPECT_EQ(table.UpperBound(), 3000);
}

TEST(TopicTableOnDemand, ADescriptorThatCannotBeCopiedIsALanguageError) {
  EXPECT_THROW(TopicTable(-1), lang::Error);
}

}  // namespace
}  // namespace qx::helpfile
