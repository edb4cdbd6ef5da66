/*
 * Checks how links in a topic's text are found, selected and hit by a click. Topic turns readable
 * brackets into link marks and loads the text as Lines; the tests then ask for the next or
 * previous mark, for the view that shows a chosen link, or for the link at a column. Lines and
 * columns count from 1, and a mark has a column of its own. A found mark is passed on to
 * SelectLink, while the current selection is the column after the mark.
 */
#include "help/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qx::help {
namespace {

// Writes links as [name] and turns them into the marks the help file uses: the text of a
// topic, as the help window reads it from the file.
Lines Topic(std::vector<std::string> shown) {
  // Works on its own copy of the lines. Every bracket becomes a mark, so a case cannot hold a
  // bracket as plain text.
  std::string text;
  for (auto& line : shown) {
    for (char& c : line) {
      if (c == '[') c = kLinkStart;
      if (c == ']') c = kLinkEnd;
    }
    text += line + "\r\n";
  }
  // Lasts only until the return, while the tests use the Lines afterwards, so the Lines must not
  // need the file any more by then.
  const support::TempFile file(text);
  return Lines(file.fd(), 1);
}

// Marks visited by repeated Tab (or Shift+Tab) from no selection, as the selection moves:
// the selected column is the one after the start mark.
std::vector<LinkMark> Walk(Lines lines, bool forward, int steps) {
  std::vector<LinkMark> seen;
  int line = 0, column = 0;
  for (int i = 0; i < steps; ++i) {
    const auto mark = forward ? FindNextLink(lines, line, column)
                              : FindPreviousLink(lines, line, column);
    if (!mark) break;
    seen.push_back(*mark);
    line = mark->line;
    // Steps onto the name. Staying on the mark would not match what the searches take as the
    // selected column.
    column = mark->column + 1;
  }
  return seen;
}

TEST(LinkSearch, WalksLinksInBothDirectionsAndWraps) {
  const struct {
    const char* what;
    Lines lines;
    std::vector<LinkMark> forward, backward;
  } cases[] = {
      {"three links on a line and one below",
       Topic({"no link", "[A] x [B] y [C]", "", "z [D]"}),
       {{2, 1}, {2, 7}, {2, 13}, {4, 3}, {2, 1}, {2, 7}},
       {{4, 3}, {2, 13}, {2, 7}, {2, 1}, {4, 3}, {2, 13}}},
      {"three links on one line only", Topic({"[A] [B] [C]"}),
       {{1, 1}, {1, 5}, {1, 9}, {1, 1}},
       {{1, 9}, {1, 5}, {1, 1}, {1, 9}}},
      {"one link stays selected", Topic({"text", "see [Only] here", "more"}),
       {{2, 5}, {2, 5}, {2, 5}},
       {{2, 5}, {2, 5}, {2, 5}}},
      {"links on the first and last lines", Topic({"[First]", "mid", "[Last]"}),
       {{1, 1}, {3, 1}, {1, 1}},
       {{3, 1}, {1, 1}, {3, 1}}},
      {"no link", Topic({"plain", "", "text ] with end marks ]"}), {}, {}},
      {"empty topic lines", Topic({"", ""}), {}, {}},
  };
  for (const auto& c : cases) {
    const auto steps = static_cast<int>(c.forward.size());
    // Where no link is expected the list is empty, and zero steps would check nothing; three steps
    // make a link found by mistake show up.
    EXPECT_EQ(Walk(c.lines, true, steps == 0 ? 3 : steps), c.forward) << c.what;
    EXPECT_EQ(Walk(c.lines, false, steps == 0 ? 3 : steps), c.backward) << c.what;
  }
}

TEST(LinkSearch, BackwardFromTheFirstLinkOfALineGoesToAnEarlierLine) {
  Lines lines = Topic({"[A]", "", "[B] [C]"});
  // B selected (its name starts at column 2): the character before its mark is column 0.
  EXPECT_EQ(FindPreviousLink(lines, 3, 2), (LinkMark{1, 1}));
  EXPECT_EQ(FindNextLink(lines, 3, 6), (LinkMark{1, 1}));
}

TEST(LinkSelection, NameAndViewThatBringsItIn) {
  std::string wide(98, ' ');
  wide += "[Printing]";  // start mark in column 99, name from 100, end mark in 108
  Lines lines = Topic({"[A] and [Bee]", "x", "x", "x", "x", "x", "x", "x", "x", "x",
                             "[Below]", wide});
  const struct {
    const char* what;
    LinkMark mark;
    View view;
    LinkSelection want;
  } cases[] = {
      {"in view", {1, 9}, {1, 1, 10, 78, 78}, {"Bee", 1, 1, 1, 10}},
      {"below the view: its line becomes the bottom row", {11, 1}, {1, 1, 10, 78, 78},
       {"Below", 2, 1, 11, 2}},
      {"above the view: its line becomes the top row", {1, 1}, {5, 1, 10, 78, 78},
       {"A", 1, 1, 1, 2}},
      {"beyond the right edge: end mark in the last column", {12, 99}, {1, 1, 10, 78, 78},
       {"Printing", 3, 31, 12, 100}},
      {"left of the view and fits: back to column 1", {1, 9}, {1, 20, 10, 78, 78},
       {"Bee", 1, 1, 1, 10}},
      {"left of the view, end mark one short of the last column: column 1", {1, 9},
       {1, 20, 10, 14, 14}, {"Bee", 1, 1, 1, 10}},
      {"the window's own width decides whether the view moves", {1, 9}, {1, 2, 10, 78, 8},
       {"Bee", 1, 1, 1, 10}},
      {"window wider than the text area keeps the view", {1, 9}, {1, 1, 10, 8, 10},
       {"Bee", 1, 1, 1, 10}},
      {"narrow text area: end mark in its last column", {1, 9}, {1, 1, 10, 8, 9},
       {"Bee", 1, 6, 1, 10}},
  };
  // The last two numbers of a view are the text area's and the window's width. Printing ends in
  // column 108, so 78 columns start at 108 - 78 + 1 = 31. For Bee from column 1, a window of 10
  // still reaches the name at 10 and stays; one of 9 does not, and the text width of 8 gives 13 -
  // 8 + 1 = 6.
  for (const auto& c : cases) {
    const auto got = SelectLink(lines, c.mark, c.view);
    // Fatal, because the result is dereferenced in the lines that follow.
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->topic, c.want.topic) << c.what;
    EXPECT_EQ(got->topLine, c.want.topLine) << c.what;
    EXPECT_EQ(got->leftColumn, c.want.leftColumn) << c.what;
    EXPECT_EQ(got->linkLine, c.want.linkLine) << c.what;
    EXPECT_EQ(got->linkColumn, c.want.linkColumn) << c.what;
  }
}

TEST(LinkSelection, StartMarkWithoutEndMarkSelectsNothing) {
  Lines lines = Topic({"[open only", "] end before [late", "[]"});
  EXPECT_FALSE(SelectLink(lines, {1, 1}, {1, 1, 10, 78, 78}));
  // The start mark is in column 14; the line's only end mark, in column 1, stands before it and
  // does not count.
  EXPECT_FALSE(SelectLink(lines, {2, 14}, {1, 1, 10, 78, 78}));
  // An empty link runs to the next end mark on the line, here none.
  EXPECT_FALSE(SelectLink(lines, {3, 1}, {1, 1, 10, 78, 78}));
}

TEST(LinkSelection, EmptyLinkRunsToTheNextEndMark) {
  Lines lines = Topic({"[] x]"});
  const auto got = SelectLink(lines, {1, 1}, {1, 1, 10, 78, 78});
  ASSERT_TRUE(got);
  // The mark right after the start counts as the first character of the name, so the name runs
  // from column 2 to 4 and ends at the mark in column 5.
  EXPECT_EQ(got->topic, std::string(1, kLinkEnd) + " x");
}

TEST(LinkName, OnlyTheWholeNameUpToItsEndMark) {
  Lines lines = Topic({"[Long] [Lo] x"});
  const struct {
    int column;
    const char* name;
    bool names;
  } cases[] = {
      {2, "Long", true},  {9, "Lo", true},    {2, "Lo", false}, {2, "Longer", false},
      {2, "ong", false},  {2, "", false},     {6, "", true},    {13, "x", false},
      {0, "Long", false}, {40, "", false},
  };
  // At column 2, Lo fails because n follows it instead of an end mark. At column 6 the empty name
  // matches, as the end mark stands right there, although no start mark comes before it. Columns 0
  // and 40 lie outside the line and give false.
  for (const auto& c : cases)
    EXPECT_EQ(NamesLinkAt(lines, 1, c.column, c.name), c.names) << c.column << " " << c.name;
}

TEST(LinkHit, ClickOnNameOrMarksFollowsTheLink) {
  Lines lines = Topic({"see [Alpha] or [Beta]. ]"});
  // Columns: s1 e2 e3 _4 [5 A6..a10 ]11 _12 o13 r14 _15 [16 B17..a20 ]21 .22 _23 ]24
  const struct {
    int column;
    std::optional<std::string> target;
  } cases[] = {
      {5, "Alpha"},  {6, "Alpha"}, {10, "Alpha"},      {11, "Alpha"},
      {16, "Beta"},  {18, "Beta"}, {21, "Beta"},       {12, std::nullopt},
      {13, std::nullopt}, {1, std::nullopt}, {22, std::nullopt}, {24, std::nullopt},
      {25, std::nullopt}, {200, std::nullopt},
  };
  // Column 24 holds an end mark with no open link before it, since Beta closed at 21; 25 and 200
  // are past the end of the line.
  for (const auto& c : cases) EXPECT_EQ(LinkAt(lines, 1, c.column), c.target) << "column " << c.column;
}

// Unlike SelectLink, LinkAt ends an empty link at its own end mark. An empty target is still a
// hit, so callers must tell it from no value at all.
TEST(LinkHit, EmptyLinkGivesAnEmptyTarget) {
  Lines lines = Topic({"a [] b"});
  EXPECT_EQ(LinkAt(lines, 1, 3), std::optional<std::string>(""));
  EXPECT_EQ(LinkAt(lines, 1, 4), std::optional<std::string>(""));
  EXPECT_EQ(LinkAt(lines, 1, 1), std::nullopt);
}

}  // namespace
}  // namespace qx::help
