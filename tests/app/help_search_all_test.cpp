// Searching all topics through the whole program: the box, the list of the topics that
// hold the text in file order, opening one at its first match, and a long search that
// shows its progress and stops at Esc.
#include <string>
#include <vector>

#include "app/help_app_fixture.h"
#include "platform/ui/listbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpFind;
using help::HELP::frmHelpFound;
using help::HELP::frmHelpMain;
using term::key::Enter;
using term::key::Escape;

// These tests drive the whole program through a virtual terminal. Each queues steps with Then and
// ends with RunJourney; a step checks what the keys of the step before led to, then sends the keys
// for the next. The small help file serves the tests of content and choice, while two derived
// fixtures write far bigger files so that a search can be watched or stopped midway. The helpers
// read the live forms, so steps assert FoundShown before they touch the list or its progress
// label.
class HelpSearchAllTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Topic Valve has the word in its name only, and Gauge holds it on the last of 19 lines, so
    // opening its match has to scroll.
    WriteFile("QX.HLP", HelpFile({{"Contents", {"the start", "no match here"}},
                                  {"Valve", {"nothing"}},
                                  {"Pump", {"line 1", "one valve", "\tValve and VALVE", "see " + Link("Gauge") + "."}},
                                  {"Gauge", Lines{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                  "n", "o", "p", "q", "r", "gauge valves"}},
                                  {"Percent", {"200 + 10 %        20, ten per cent of two hundred"}}}));
  }
  // Loaded is asked first, so the form is not reached through the arrow when it is not loaded.
  bool FoundShown() const { return frmHelpFound.Loaded() && frmHelpFound->Visible(); }
  ui::ListBox& Found() const { return frmHelpFound->Get<ui::ListBox>("lstFound"); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < Found().ListCount(); ++i) rows.push_back(Found().List(i));
    return rows;
  }
  // The label reads as a percentage while the search runs and as a count of topics once it is
  // over.
  std::string Progress() const { return frmHelpFound->Find("lblProgress").Caption(); }
  std::string BottomFrame() const {
    const std::string row = vt.Row(frmHelpMain->Top() + frmHelpMain->Height() - 1);
    // Leaves out the two corners: with Left 1 and Width 77 it takes 75 characters from column 2.
    return row.substr(static_cast<std::size_t>(frmHelpMain->Left()) + 1,
                      static_cast<std::size_t>(frmHelpMain->Width()) - 2);
  }
  bool FrameSays(const std::string& text) const { return BottomFrame().find(text) != std::string::npos; }
  // The keys only go into the script here, so the outcome can be checked in the next step at the
  // earliest.
  void SearchAll(const std::string& text) { vt.Char('S').Type(text).Key(Enter); }
};

TEST_F(HelpSearchAllTest, TheTopicsThatHoldTheTextAndOneOpenedAtItsFirstMatch) {
  Then([this] { vt.Char('S'); });
  Then([this] {
    ASSERT_TRUE(frmHelpFind.Loaded() && frmHelpFind->Visible());
    EXPECT_EQ(frmHelpFind->Caption(), "Search all topics");
    vt.Type("valve").Key(Enter);
  });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    EXPECT_EQ(frmHelpFound->Caption(), "Search all topics");
    // File order; the name, the number of matches, the first matching line.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pump                     3  one valve",
                                                "Gauge                    1  gauge valves"}));
    EXPECT_EQ(Found().SelectedIndex(), 0);
    EXPECT_EQ(Progress(), "2 topics");
    EXPECT_TRUE(ShowsText("Pump 3 one valve"));
    EXPECT_TRUE(Found().HasFocus());
    vt.Key(Enter);
  });
  Then([this] {
    EXPECT_FALSE(frmHelpFound.Loaded());
    EXPECT_EQ(Title(), "Help: Pump");
    EXPECT_TRUE(FrameSays(" 1 of 3 ")) << BottomFrame();
    // Column 4 of row 1, both from 0, is the v of "one valve".
    EXPECT_EQ(ForeAt(4, 1), 7) << "the first match drawn as a match";
    vt.Char('n');
  });
  Then([this] {
    EXPECT_TRUE(FrameSays(" 2 of 3 ")) << "n goes on from the first match";
    SearchAll("valve");
  });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    const screen::Rect list = Found().ScreenRect();
    // The rectangle includes the frame, so y + 1 is the first row and y + 2 the second.
    vt.DoubleClick(list.x + 5, list.y + 2);  // the second row
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Gauge");
    EXPECT_EQ(help::HELP::intTopLine, 5) << "the match on line 19 brought in at the bottom row";
    EXPECT_TRUE(FrameSays(" 1 of 1 ")) << BottomFrame();
    vt.Key(Escape);
  });
  RunJourney();
}

// A row that would end before its line's first match shows a stretch of the line
// around it, after an ellipsis.
TEST_F(HelpSearchAllTest, ARowShowsTheMatchOfItsLine) {
  Then([this] { SearchAll("hundred"); });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    // The stretch is three dots and the line's last 17 characters, which brings the whole word
    // into view.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Percent                  1  ...nt of two hundred"}));
    EXPECT_TRUE(ShowsText("Percent 1 ...nt of two hundred"));
    vt.Key(Escape);
  });
  Then([this] { SearchAll("ten"); });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    // "ten" starts at column 22 from 0, early enough to need no ellipsis, and the item keeps the
    // full line.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Percent                  1  200 + 10 %        20, ten per cent of two "
                                                "hundred"}))
        << "the match in view: the line from its start";
    // The first Escape closes the list, the second the help window, which ends the run.
    vt.Key(Escape).Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpSearchAllTest, TheProgressLabelHoldsTheCountOfAMillionTopics) {
  Then([this] { SearchAll("valve"); });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    // Setting the caption directly spares a file of a million topics; the key after it gives the
    // program a turn to draw before the next step looks.
    frmHelpFound->Find("lblProgress").SetCaption("1000001 topics");
    vt.Key(term::key::Down);
  });
  Then([this] {
    EXPECT_TRUE(ShowsText("1000001 topics")) << "on one row";
    vt.Key(Escape).Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpSearchAllTest, CancelChangesNothingAndNothingFoundIsSaid) {
  // A find within the topic comes first, so that there are matches a cancelled search could lose.
  Then([this] { vt.Char('/').Type("start").Key(Enter); });
  Then([this] {
    ASSERT_TRUE(FrameSays(" 1 of 1 "));
    SearchAll("valve");
  });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    vt.Key(Escape);
  });
  Then([this] {
    EXPECT_FALSE(frmHelpFound.Loaded());
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_TRUE(FrameSays(" 1 of 1 ")) << "the topic keeps its matches";
    SearchAll("xyz");
  });
  Then([this] {
    EXPECT_FALSE(FoundShown()) << "no list without a topic in it";
    EXPECT_TRUE(ShowsText("'xyz' not found."));
    vt.Key(Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    vt.Key(Escape);
  });
  RunJourney();
}

// A help file of many blocks, one topic in five holding the word.
class HelpLongSearchTest : public HelpSearchAllTest {
 protected:
  void SetUp() override {
    // Names AppTest, not the direct base, so the small help file is not written first.
    AppTest::SetUp();
    std::vector<std::pair<std::string, std::vector<std::string>>> topics = {{"Contents", {"start"}}};
    for (int t = 1; t <= 400; ++t) {
      Lines lines(200, std::string(40, 'x'));
      // Topics 5, 10 and so on to 400 get the word in their 101st line: 80 topics in all.
      if (t % 5 == 0) lines[100] = "a valve " + std::to_string(t);
      topics.push_back({"Topic " + std::to_string(t), lines});
    }
    WriteFile("QX.HLP", HelpFile(topics));
    // Each look at the clock finds it 40 ms later: the search takes long.
    vt.SetClockStep(40);
  }
};

TEST_F(HelpLongSearchTest, ProgressShowsAndEscStopsTheSearch) {
  Then([this] {
    SearchAll("valve");
    // The pause must end after the list comes up but before the search is done, when the label
    // would no longer hold a percentage.
    vt.Pause(600);
  });
  Then([this] {
    ASSERT_TRUE(FoundShown()) << "the list comes up while the search goes on";
    const std::string progress = Progress();
    // The shortest valid text is like "1 %"; anything under two characters would make the substr
    // below throw.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.substr(progress.size() - 2), " %");
    // stoi stops at the blank, so "37 %" gives 37.
    const int percent = std::stoi(progress);
    EXPECT_GT(percent, 0);
    EXPECT_LT(percent, 100);
    EXPECT_TRUE(ShowsText(progress));
    const int rows = Found().ListCount();
    EXPECT_LT(rows, 80) << "not all found yet";
    // The list may come up before topic 5 is reached, so no rows yet is allowed.
    if (rows > 0) {
      EXPECT_EQ(Found().List(0), "Topic 5                  1  a valve 5");
    }
    vt.Key(Escape);
  });
  Then([this] {
    EXPECT_FALSE(frmHelpFound.Loaded());
    EXPECT_EQ(Title(), "Help: Contents");
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpLongSearchTest, ALongSearchEndsWithTheWholeList) {
  Then([this] {
    SearchAll("valve");
    vt.Pause(1000000);
  });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    EXPECT_EQ(Progress(), "80 topics");
    ASSERT_EQ(Found().ListCount(), 80);
    EXPECT_EQ(Found().List(79), "Topic 400                1  a valve 400");
    // Rows added during the search leave the selection on the first.
    EXPECT_EQ(Found().SelectedIndex(), 0);
    vt.Key(term::key::End).Key(Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Topic 400");
    EXPECT_TRUE(FrameSays(" 1 of 1 "));
    vt.Key(Escape);
  });
  RunJourney();
}

// Many topics that each hold the word, and lines longer than many reads.
class HelpManyMatchesSearchTest : public HelpSearchAllTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::vector<std::pair<std::string, std::vector<std::string>>> topics = {{"Contents", {"start"}}};
    for (int t = 1; t <= 3000; ++t) {
      Lines lines = {"a valve " + std::to_string(t)};
      // Topics 1000, 2000 and 3000 each get a line of 4,194,304 x's with a match at its very end,
      // so nearly all of the file lies in three lines.
      if (t % 1000 == 0) lines.push_back(std::string(4 << 20, 'x') + " valve");
      topics.push_back({"Topic " + std::to_string(t), lines});
    }
    WriteFile("QX.HLP", HelpFile(topics));
  }
};

TEST_F(HelpManyMatchesSearchTest, EscStopsASearchWithMuchLeftToDo) {
  // Each look at the clock finds it 40 ms later; Esc comes with Enter, and the search
  // stops once the list is up, with most of the file still to search.
  vt.SetClockStep(40);
  // Escape is already waiting when the search starts, so no step gets to see the list.
  Then([this] { vt.Char('S').Type("valve").Key(Enter).Key(Escape); });
  Then([this] {
    EXPECT_FALSE(frmHelpFound.Loaded());
    ASSERT_TRUE(HelpWindowShown());
    EXPECT_EQ(Title(), "Help: Contents");
    // A stopped search must not be reported as one that found nothing.
    EXPECT_FALSE(ShowsText("not found"));
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpManyMatchesSearchTest, TheListFillsAndShowsProgressThroughLongLines) {
  vt.SetClockStep(40);
  Then([this] {
    SearchAll("valve");
    vt.Pause(2000);
  });
  Then([this] {
    ASSERT_TRUE(FoundShown());
    const std::string progress = Progress();
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.substr(progress.size() - 2), " %") << progress;
    // Every numbered topic holds the word, so a finished list would have 3000 rows.
    EXPECT_LT(Found().ListCount(), 3000);
    ASSERT_GT(Found().ListCount(), 0);
    EXPECT_EQ(Found().List(0), "Topic 1                  1  a valve 1");
    vt.Key(Escape);
  });
  Then([this] {
    EXPECT_FALSE(frmHelpFound.Loaded());
    vt.Key(Escape);
  });
  RunJourney();
}

}  // namespace
}  // namespace qx::test
