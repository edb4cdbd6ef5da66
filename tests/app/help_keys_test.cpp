// The help window's keys through the whole program: scrolling by line, page and end,
// sideways, the letter keys for the buttons, and Esc.
#include <string>

#include "app/help_app_fixture.h"

namespace qx::test {
namespace {

using term::key::Down;
using term::key::End;
using term::key::Home;
using term::key::Left;
using term::key::PageDown;
using term::key::PageUp;
using term::key::Right;
using term::key::Up;
constexpr int kCtrl = term::shift::Ctrl;

// A ruler of 100 columns: the character shown at column c is that of (c - 1) % 10.
std::string Ruler() {
  std::string r;
  for (int c = 0; c < 100; ++c) r += static_cast<char>('0' + c % 10);
  return r;
}

class HelpKeysTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Lines lines = {Ruler()};
    for (int i = 2; i <= 40; ++i) lines.push_back("line " + std::to_string(i));
    WriteFile("QX.HLP", HelpFile({{"Contents", lines}}));
  }
  // The line shown in the top row, from what the screen shows.
  int TopLineShown() const {
    const std::string top = Shown(0);
    return top.rfind("line ", 0) == 0 ? std::stoi(top.substr(5)) : 1;
  }
  char FirstColumnShown() const { return TextRow(0)[0]; }
};

// The text area is 75 by 15 (the window's client area 75 by 18 below the three rows of
// buttons), so a page is 15 lines and the 40-line topic's last page starts at line 26.
TEST_F(HelpKeysTest, LinesAndPagesStopAtBothEnds) {
  struct Move {
    int key, shift;
    const char* what;
    int top;  // the line in the top row afterwards
  };
  const Move moves[] = {
      {Down, 0, "Down", 2},
      {Up, 0, "Up", 1},
      {Up, 0, "Up on the first line", 1},
      {PageDown, 0, "PgDn", 16},
      {PageDown, 0, "PgDn", 26},
      {PageDown, 0, "PgDn on the last page", 26},
      {Down, 0, "Down on the last page", 26},
      {PageUp, 0, "PgUp", 11},
      {PageUp, 0, "PgUp near the top", 1},
      {End, kCtrl, "Ctrl+End", 26},
      {Home, kCtrl, "Ctrl+Home", 1},
  };
  Then([this] {
    EXPECT_EQ(Rows(), 15);
    EXPECT_EQ(Columns(), 75);
  });
  for (const Move& m : moves) {
    Then([this, m] { vt.Key(m.key, m.shift); });
    Then([this, m] {
      EXPECT_EQ(TopLineShown(), m.top) << m.what;
      EXPECT_EQ(help::HELP::vscHelp().Value(), m.top) << m.what;
    });
  }
  Then([this] { vt.Key(term::key::Escape); });
  const shell::Outcome outcome = RunJourney();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(HelpKeysTest, LastPageShowsTheLastLineAtTheBottom) {
  Then([this] { vt.Key(End, kCtrl); });
  Then([this] {
    EXPECT_EQ(Shown(14), "line 40");
    EXPECT_EQ(TopLineShown(), 26);
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpKeysTest, SidewaysByColumnAndToEitherEndKeepingTheLine) {
  const std::string ruler = Ruler();
  Then([this] {
    EXPECT_EQ(FirstColumnShown(), '0');
    vt.Key(Left);
  });
  Then([this] {
    EXPECT_EQ(FirstColumnShown(), '0') << "Left in the first column";
    vt.Key(Right);
  });
  Then([this] {
    EXPECT_EQ(FirstColumnShown(), '1');
    vt.Key(Down).Key(End);
  });
  Then([this] {
    // The ruler's last column, 100, in the last of the text area's 75.
    EXPECT_EQ(help::HELP::intLeftColumn, 26);
    EXPECT_EQ(TextRow(14)[0], ' ') << "short lines scroll out of view";
    EXPECT_EQ(help::HELP::intTopLine, 2);
    vt.Key(Up).Key(Right);
  });
  Then([this, ruler] {
    EXPECT_EQ(TextRow(0), ruler.substr(25)) << "Right in the last column";
    vt.Key(Down).Key(Home);
  });
  Then([this] {
    EXPECT_EQ(help::HELP::intLeftColumn, 1);
    EXPECT_EQ(help::HELP::intTopLine, 2) << "Home keeps the line";
    EXPECT_EQ(Shown(0), "line 2");
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

TEST_F(HelpKeysTest, EscClosesAtTheFirstPress) {
  bool shown = false;
  Then([&] {
    shown = HelpWindowShown();
    vt.Key(term::key::Escape);
  });
  const shell::Outcome outcome = RunJourney();
  EXPECT_TRUE(shown);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(AnyFileOpen());
}

// The scroll bars' Change handlers redraw while a new topic sets their ranges: a topic
// shorter and narrower than the position the old one was scrolled to must still open.
TEST_F(HelpKeysTest, AShortNarrowTopicOpensFromTheEndOfALongWideOne) {
  Lines big = {Ruler()};
  for (int i = 2; i <= 40; ++i) big.push_back("line " + std::to_string(i));
  WriteFile("QX.HLP", HelpFile({{"Big", big}, {"Contents", {"short"}}}));
  WriteFile("QXHELP.TMP", "Big\r\n");
  Then([this] { vt.Key(End, kCtrl).Key(Right).Key(End); });
  Then([this] {
    EXPECT_GT(help::HELP::intLeftColumn, 1);
    EXPECT_GT(help::HELP::intTopLine, 1);
    vt.Char('o');
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(Shown(0), "short");
    EXPECT_EQ(help::HELP::intTopLine, 1);
    EXPECT_EQ(help::HELP::intLeftColumn, 1);
    vt.Key(term::key::Escape);
  });
  const shell::Outcome outcome = RunJourney();
  EXPECT_EQ(outcome.status, 0) << outcome.message;
}

class HelpLetterKeysTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({{"Contents", {"see " + Link("Alpha")}},
                                  {"Alpha", {"first, then " + Link("Beta")}},
                                  {"Beta", {"second"}}}));
  }
  int Count() const { return help::HELP::intHistoryCount; }
};

TEST_F(HelpLetterKeysTest, LettersActAsTheButtonsInEitherCase) {
  for (const char c : {'o', 'O'}) {
    Then([this, c] { vt.Char(c); });
    Then([this, c] {
      EXPECT_EQ(Title(), "Help: Contents") << c;
      EXPECT_EQ(Count(), c == 'o' ? 2 : 3) << "Contents once more, " << c;
    });
  }
  for (const char c : {'i', 'I'}) {
    Then([this, c] {
      vt.Char(c);
    });
    Then([this, c] {
      EXPECT_TRUE(DialogShown()) << c;
      EXPECT_EQ(help::HELP::frmHelpUtils->Caption(), "Index");
      vt.Key(term::key::Escape);
    });
  }
  for (const char c : {'t', 'T'}) {
    Then([this, c] { vt.Char(c); });
    Then([this, c] {
      EXPECT_TRUE(DialogShown()) << c;
      EXPECT_EQ(help::HELP::frmHelpUtils->Caption(), "History");
      vt.Key(term::key::Escape);
    });
  }
  for (const char c : {'b', 'B'}) {
    Then([this, c] { vt.Char(c); });
    Then([this, c] { EXPECT_EQ(Count(), c == 'b' ? 2 : 1) << c; });
  }
  // With one name in the history Back and History are disabled: the keys do nothing.
  for (const char c : {'b', 't'}) {
    Then([this, c] { vt.Char(c); });
    Then([this, c] {
      EXPECT_EQ(Count(), 1) << c;
      EXPECT_FALSE(DialogShown()) << c;
    });
  }
  Then([this] { vt.Char('c'); });
  const shell::Outcome outcome = RunJourney();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(HelpLetterKeysTest, WithTwoTopicsBackGoesBackAndHistoryStaysClosed) {
  Then([this] { vt.Key(term::key::Tab).Key(term::key::Enter); });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Alpha");
    EXPECT_TRUE(help::HELP::frmHelpMain->Find("cmdBack").Enabled());
    EXPECT_FALSE(help::HELP::frmHelpMain->Find("cmdHistory").Enabled());
    vt.Char('t');
  });
  Then([this] {
    EXPECT_FALSE(DialogShown());
    vt.Char('b');
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(Count(), 1);
    vt.Char('C');
  });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test

