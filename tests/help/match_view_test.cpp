/*
 * Checks how a view moves to bring in a search match, which part of a match a view shows, and the
 * status text that gives the match's number.
 */
#include "help/match_view.h"

#include <gtest/gtest.h>

namespace qx::help {
namespace {

TEST(ShowMatch, BringsTheWholeMatchIntoView) {
  // A text area of 10 rows by 20 columns, showing lines 11 to 20 from column 5.
  const View view{.topLine = 11, .leftColumn = 5, .height = 10, .width = 20, .windowWidth = 22};
  const struct {
    const char* what;
    helpfile::TopicMatch match;
    ViewPosition to;
  } cases[] = {
      {"in view: nothing moves", {15, 6, 4}, {11, 5}},
      {"above: its line becomes the top row", {3, 6, 4}, {3, 5}},
      {"below: its line becomes the bottom row", {25, 6, 4}, {16, 5}},
      {"left of the view, fits from column 1", {15, 2, 4}, {11, 1}},
      {"its end past the right edge", {15, 22, 4}, {11, 6}},
      {"left of the view and wider than the area", {15, 3, 30}, {11, 3}},
      {"far right: its end in the last column", {15, 40, 6}, {11, 26}},
      {"wider than the area: its start in the first column", {15, 40, 30}, {11, 40}},
      {"its last column the area's last", {15, 21, 4}, {11, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowMatch(view, c.match), c.to) << c.what;
}

TEST(VisibleMatch, OnlyThePartInView) {
  // The first number is the distance from the view's left column, 8 - 5 = 3.
  EXPECT_EQ(VisibleMatch({1, 8, 4}, 5, 20), (MatchPart{3, 8, 4}));
  // The match covers columns 3 to 6, of which 5 and 6 are in view.
  EXPECT_EQ(VisibleMatch({1, 3, 4}, 5, 20), (MatchPart{0, 5, 2})) << "cut on the left";
  EXPECT_EQ(VisibleMatch({1, 22, 6}, 5, 20), (MatchPart{17, 22, 3})) << "cut on the right";
  // Both misses are by one column: this match ends in 4 and the next starts in 25.
  EXPECT_FALSE(VisibleMatch({1, 1, 4}, 5, 20)) << "left of the view";
  EXPECT_FALSE(VisibleMatch({1, 25, 4}, 5, 20)) << "right of the view";
}

TEST(MatchStatus, WhereTheReaderIs) {
  EXPECT_EQ(MatchStatus(3, 17, Wrapped::No), " 3 of 17 ");
  EXPECT_EQ(MatchStatus(1, 17, Wrapped::FromTheTop), " 1 of 17, from the top ");
  EXPECT_EQ(MatchStatus(17, 17, Wrapped::FromTheBottom), " 17 of 17, from the bottom ");
}

}  // namespace
}  // namespace qx::help
