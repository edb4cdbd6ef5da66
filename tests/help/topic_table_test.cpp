/*
 * Fills topic tables by hand, without a help file, and checks their room, their entries and the
 * lookup by name. Topics are numbered from 1 in the order they are added, and a lookup answers 0
 * when no name fits. Cut is called after the last topic and brings the upper bound down to the
 * count.
 */
#include "help/topic_table.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::help {
namespace {

TEST(TopicTable, StartsWithFiftyEmptyPlaces) {
  const TopicTable table;
  EXPECT_EQ(table.UpperBound(), 50);
  EXPECT_EQ(table.Count(), 0);
  // Place 0 can be read as well, though no topic is stored there.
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
  // Fifty topics fit exactly; the 51st makes the room grow to 100, the 101st to 150.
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
  // "PRINTING" repeats entry 2 in capitals, so entry 3 is never the answer. The pair \x82 and \x90
  // shows that case is also ignored beyond ASCII.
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
  // 32767 is the largest signed 16-bit number, so these indexes lie on both sides of it.
  for (int i : {1, 32767, 32768, 39999, 40000}) {
    EXPECT_EQ(table.Lookup("TOPIC " + std::to_string(i)), i);
    EXPECT_EQ(table[i].textStart, i);
  }
}

}  // namespace
}  // namespace qx::help
