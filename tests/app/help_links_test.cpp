// Links through the whole program: Tab and Shift+Tab select and scroll, the selected name
// in the link colour, Enter and a click follow.
#include <string>

#include "app/help_app_fixture.h"

namespace qx::test {
namespace {

using help::HELP::intLinkColumn;
using help::HELP::intLinkLine;
using help::HELP::strLinkTopic;
constexpr int kShift = term::shift::Shift;
constexpr int kLinkColour = 15;  // AccessKeyColor at start-up
constexpr int kTextColour = 1;

class HelpLinksTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Lines contents = {"Links: " + Link("One") + " " + Link("Two") + " " + Link("Three"), "plain"};
    for (int i = 3; i <= 30; ++i) contents.push_back("filler " + std::to_string(i));
    contents.push_back("far below: " + Link("Far"));
    contents.push_back(std::string(98, '.') + Link("Printing"));  // name from column 100
    WriteFile("QX.HLP", HelpFile({{"Contents", contents},
                                  {"One", {"topic one"}},
                                  {"Two", {"topic two"}},
                                  {"Three", {"topic three"}},
                                  {"Far", {"far away"}},
                                  {"Printing", {"print it"}},
                                  {"Plain", {"no links here"}}}));
  }
  void Tab(int shift = 0) { vt.Key(term::key::Tab, shift); }
  void Tabs(int count) {
    for (int i = 0; i < count; ++i) Tab();
  }
  // The text area's columns drawn in the link colour on a row.
  std::string Highlighted(int row) const {
    std::string s;
    const std::string text = TextRow(row);
    for (int x = 0; x < Columns(); ++x)
      if (ForeAt(x, row) == kLinkColour) s += text[static_cast<std::size_t>(x)];
    return s;
  }
};

TEST_F(HelpLinksTest, TabWalksTheLinksAndWrapsShiftTabWalksBack) {
  const struct {
    int shift;
    const char* topic;
    int line;
  } walk[] = {
      {0, "One", 1},       {0, "Two", 1},     {0, "Three", 1},     {0, "Far", 31},
      {0, "Printing", 32}, {0, "One", 1},     {kShift, "Printing", 32},
      {kShift, "Far", 31}, {kShift, "Three", 1}, {kShift, "Two", 1},
  };
  for (const auto& step : walk) {
    Then([this, step] { Tab(step.shift); });
    Then([this, step] {
      EXPECT_EQ(strLinkTopic, step.topic);
      EXPECT_EQ(intLinkLine, step.line);
      const int row = intLinkLine - help::HELP::intTopLine;
      ASSERT_GE(row, 0) << step.topic << " is in view";
      ASSERT_LT(row, Rows()) << step.topic << " is in view";
      EXPECT_EQ(Highlighted(row), step.topic);
      // Only the name: the marks stay in the text colour.
      const int name = intLinkColumn - help::HELP::intLeftColumn;
      ASSERT_GE(name, 1);
      EXPECT_EQ(ForeAt(name - 1, row), kTextColour);
      EXPECT_EQ(TextRow(row)[static_cast<std::size_t>(name - 1)], '\x11');
    });
  }
  Then([this] { vt.Key(term::key::Escape); });
  RunJourney();
}

TEST_F(HelpLinksTest, FirstShiftTabSelectsTheLastLink) {
  Then([this] { Tab(kShift); });
  Then([this] {
    EXPECT_EQ(strLinkTopic, "Printing");
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpLinksTest, SelectionScrollsTheLinkIntoView) {
  Then([this] { Tabs(4); });
  Then([this] {
    // Far, on line 31, lies below the view of 15 rows: its line becomes the bottom row.
    EXPECT_EQ(help::HELP::intTopLine, 17);
    EXPECT_EQ(Shown(14), "far below: \x11" "Far\x10");
    Tab();
  });
  Then([this] {
    // Printing's name starts in column 100 and is 8 long: the end mark in the last of
    // the 75 columns.
    EXPECT_EQ(help::HELP::intLeftColumn, 100 + 8 + 1 - 75);
    EXPECT_EQ(TextRow(14).back(), '\x10');
    EXPECT_EQ(Highlighted(14), "Printing");
    Tab();
  });
  Then([this] {
    // One lies above: its line becomes the top row, and the name fits from column 1.
    EXPECT_EQ(help::HELP::intTopLine, 1);
    EXPECT_EQ(help::HELP::intLeftColumn, 1);
    EXPECT_EQ(help::HELP::vscHelp().Value(), 1);
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

// A link left of the view whose end mark, seen from column 1, lies one column short of
// the text area's last: the view goes back to column 1, the first column of the scroll
// range.
TEST_F(HelpLinksTest, LinkThatFitsFromTheFirstColumnScrollsBackThere) {
  static constexpr int kWidth = 75;  // of the text area on an 80x25 terminal
  const std::string name(kWidth - 3, 'x');
  WriteFile("QX.HLP", HelpFile({{"Contents", {Link(name) + "abc"}}}));
  Then([this] {
    ASSERT_EQ(Columns(), kWidth);
    vt.Key(term::key::End).Key(term::key::Tab, kShift);
  });
  Then([this, name] {
    EXPECT_EQ(help::HELP::intLeftColumn, 1);
    EXPECT_EQ(help::HELP::hscHelp().Value(), 1);
    EXPECT_EQ(strLinkTopic, name);
    EXPECT_EQ(Highlighted(0), name);
    EXPECT_EQ(TextRow(0), Link(name) + "a");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(HelpLinksTest, EnterFollowsTheSelectedLinkAndAgainAfterwards) {
  Then([this] {
    vt.Key(term::key::Enter);  // nothing selected or clicked yet: nothing happens
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(help::HELP::intHistoryCount, 1);
    Tabs(2);
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Two");
    EXPECT_EQ(intLinkLine, 0);
    EXPECT_TRUE(Highlighted(0).empty());
    // The target stays: Enter shows the same topic once more.
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Two");
    EXPECT_EQ(help::HELP::intHistoryCount, 3);
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpLinksTest, ClickOnNameOrMarksFollowsBetweenLinksForgets) {
  // Row 0 reads: Links: <One> <Two> <Three>, the marks at columns 7, 11, 13, 17, 19, 25.
  const struct {
    int column;
    const char* shown;  // "" when the click follows nothing
  } clicks[] = {
      {8, "One"}, {7, "One"}, {11, "One"}, {13, "Two"}, {17, "Two"}, {20, "Three"},
      {12, ""},   {3, ""},    {26, ""},
  };
  for (const auto& c : clicks) {
    Then([this, c] {
      if (Title() != "Help: Contents") {
        vt.Char('o');
      }
    });
    Then([this, c] {
      strLinkTopic = "stale";
      ClickText(c.column, 0);
    });
    Then([this, c] {
      if (*c.shown) {
        EXPECT_EQ(Title(), std::string("Help: ") + c.shown) << "column " << c.column;
      } else {
        EXPECT_EQ(Title(), "Help: Contents") << "column " << c.column;
        EXPECT_EQ(strLinkTopic, "") << "column " << c.column;
      }
    });
  }
  Then([this] { vt.Key(term::key::Escape); });
  RunJourney();
}

TEST_F(HelpLinksTest, ClickBelowTheLastLineKeepsTheTarget) {
  WriteFile("QXHELP.TMP", "One\r\n");
  Then([this] {
    strLinkTopic = "Two";
    ClickText(3, Rows() - 1);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: One");
    EXPECT_EQ(strLinkTopic, "Two");
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Two");
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpLinksTest, TopicWithoutLinksIgnoresTab) {
  WriteFile("QXHELP.TMP", "Plain\r\n");
  Then([this] {
    Tab();
    Tab(kShift);
  });
  Then([this] {
    EXPECT_EQ(intLinkLine, 0);
    EXPECT_TRUE(Highlighted(0).empty());
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

class HelpBrokenLinksTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({{"Contents", {Link("Good") + " and \x11open only", Link("Missing")}},
                                  {"Good", {"fine"}}}));
  }
};

TEST_F(HelpBrokenLinksTest, StartMarkWithoutEndMarkStopsTheSelection) {
  Then([this] { vt.Key(term::key::Tab); });
  Then([this] {
    EXPECT_EQ(strLinkTopic, "Good");
    vt.Key(term::key::Tab);
  });
  Then([this] {
    EXPECT_TRUE(ShowsText("No topic end marker found."));
    vt.Key(term::key::Enter);
  });
  Then([this] {
    // Selection, target and view as they were; the next Tab meets the same mark.
    EXPECT_EQ(strLinkTopic, "Good");
    EXPECT_EQ(intLinkColumn, 2);
    vt.Key(term::key::Tab);
  });
  Then([this] {
    EXPECT_TRUE(ShowsText("No topic end marker found."));
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_FALSE(ShowsText("No topic end marker found."));
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpBrokenLinksTest, LinkToAMissingTopicKeepsTheCurrentOne) {
  Then([this] { vt.Key(term::key::Tab, kShift).Key(term::key::Enter); });
  Then([this] {
    EXPECT_TRUE(ShowsText("Help topic 'Missing' not found."));
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_TRUE(HelpWindowShown());
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

// A click on a link that cannot be shown makes it the target while the selection stays
// on the link selected before: the topic must still read as the file writes it.
TEST_F(HelpBrokenLinksTest, ClickedLinkThatCannotBeShownIsNeverDrawnOverTheSelection) {
  const std::string links = Link("Good") + " " + Link("Missing") + " " + Link("Empty");
  Lines contents = {links};
  for (int i = 2; i <= 30; ++i) contents.push_back("filler " + std::to_string(i));
  const struct {
    const char* target;
    int column;  // of the clicked name in the text area
    const char* message;
  } clicks[] = {
      {"Missing", 8, "Help topic 'Missing' not found."},
      {"Empty", 17, "Help topic 'Empty' has no text."},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.target);
    vt = term::VirtualTerminal(80, 25);
    WriteFile("QX.HLP", HelpFile({{"Contents", contents}, {"Good", {"fine"}}, {"Empty", {}}}));
    Then([this] { vt.Key(term::key::Tab); });
    Then([this, c] {
      ASSERT_EQ(strLinkTopic, "Good");
      ClickText(c.column, 0);
    });
    Then([this, c] {
      EXPECT_TRUE(ShowsText(c.message));
      // Closes the message, then scrolls away and back: the page is drawn anew.
      vt.Key(term::key::Enter).Key(term::key::Down).Key(term::key::Up);
    });
    Then([this, c, links] {
      EXPECT_EQ(Title(), "Help: Contents");
      EXPECT_EQ(strLinkTopic, c.target);
      EXPECT_EQ(Shown(0), links);
      for (int x = 0; x < Columns(); ++x) EXPECT_EQ(ForeAt(x, 0), kTextColour) << "column " << x;
      // Enter follows the target, as the highlight (none) suggests.
      vt.Key(term::key::Enter);
    });
    Then([this, c] {
      EXPECT_TRUE(ShowsText(c.message));
      vt.Key(term::key::Enter).Key(term::key::Escape);
    });
    EXPECT_EQ(RunJourney().status, 0);
  }
}

}  // namespace
}  // namespace qx::test
