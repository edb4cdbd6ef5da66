// Finding text in the topic through the whole program: the Find box, the first match
// brought into view, the matches drawn apart from text and links, the bottom frame, n and
// N (F3, Shift+F3) wrapping at the ends, and a new topic forgetting the matches.
#include <string>
#include <utility>
#include <vector>

#include "app/help_app_fixture.h"
#include "platform/term/ncurses/colours.h"
#include "platform/ui/textbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpFind;
using help::HELP::frmHelpMain;
using screen::MakeAttr;
using term::key::Enter;
using term::key::Escape;

// Line 35 is wide: its valve starts in column 101.
std::pair<std::string, std::vector<std::string>> Contents() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back("line " + std::to_string(i));
  lines[2] = "a Valve here";
  lines[19] = "\tvalve";
  lines[29] = "see " + Link("Valve gauge") + ".";
  lines[34] = std::string(100, '-') + "valve";
  lines[39] = Link("Other");
  return {"Contents", lines};
}

class HelpFindTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({Contents(),
                                  {"Other", {"nothing", "one valve", "two valves"}},
                                  {"Valve gauge", {"no match here"}}}));
  }
  // The help window's bottom frame row between its corners.
  std::string BottomFrame() const {
    const std::string row = vt.Row(frmHelpMain->Top() + frmHelpMain->Height() - 1);
    return row.substr(static_cast<std::size_t>(frmHelpMain->Left()) + 1,
                      static_cast<std::size_t>(frmHelpMain->Width()) - 2);
  }
  bool FrameSays(const std::string& text) const { return BottomFrame().find(text) != std::string::npos; }
  screen::Attr AttrAt(int column, int row) const {
    return vt.Screen().At(TextArea().x + column, TextArea().y + row).attr;
  }
  // Whether columns [from, from + width) of the row, from 0, are drawn as a match and
  // the cells on both sides are not.
  bool MatchDrawnAt(int from, int width, int row) const {
    for (int x = from; x < from + width; ++x)
      if (AttrAt(x, row) != kMatch) return false;
    return (from == 0 || AttrAt(from - 1, row) != kMatch) && AttrAt(from + width, row) != kMatch;
  }
  int TopLine() const { return help::HELP::intTopLine; }
  int LeftColumn() const { return help::HELP::intLeftColumn; }
  bool FindShown() const { return frmHelpFind.Loaded() && frmHelpFind->Visible(); }
  // The keys that find text: the box takes the text once it is up.
  void Find(const std::string& text) { vt.Char('/').Type(text).Key(Enter); }

  // The text area is blue on white; a match shows the other way round.
  static constexpr screen::Attr kText = MakeAttr(1, 7), kMatch = MakeAttr(7, 1);
};

TEST_F(HelpFindTest, FindBoxAsksAndTheFirstMatchComesIntoView) {
  Then([this] { vt.Char('/'); });
  Then([this] {
    ASSERT_TRUE(FindShown());
    EXPECT_EQ(frmHelpFind->Caption(), "Find");
    EXPECT_TRUE(ShowsText("Find what:"));
    EXPECT_TRUE(ShowsText("OK"));
    EXPECT_TRUE(ShowsText("Cancel"));
    EXPECT_TRUE(frmHelpFind->Find("txtFind").HasFocus());
    EXPECT_EQ(frmHelpFind->Find("txtFind").Text(), "");
    vt.Type("valve").Key(Enter);
  });
  Then([this] {
    EXPECT_FALSE(frmHelpFind.Loaded()) << "unloaded after use";
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus());
    EXPECT_EQ(TopLine(), 1) << "line 3 is in view already";
    EXPECT_TRUE(FrameSays(" 1 of 4 ")) << BottomFrame();
    EXPECT_TRUE(MatchDrawnAt(2, 5, 2));
    EXPECT_EQ(AttrAt(0, 2), kText);
    EXPECT_EQ(Shown(2), "a Valve here");
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpFindTest, NextAndPreviousWrapAtTheEndsOfTheTopic) {
  Then([this] { Find("valve"); });
  struct Step {
    int key, shift;
    const char* frame;
    int top, left;
    int column, row;  // of the match in the text area
  };
  // 15 rows by 75 columns; matches at 3:3, 20:4 (after a tab), 30:6 (in a link), 35:101.
  const Step steps[] = {
      {'n', 0, " 2 of 4 ", 6, 1, 3, 14},
      {'n', 0, " 3 of 4 ", 16, 1, 5, 14},
      {'n', 0, " 4 of 4 ", 21, 31, 70, 14},
      {'n', 0, " 1 of 4, from the top ", 3, 1, 2, 0},
      {'N', 0, " 4 of 4, from the bottom ", 21, 31, 70, 14},
      {'N', 0, " 3 of 4 ", 21, 1, 5, 9},
      {term::key::F3, 0, " 4 of 4 ", 21, 31, 70, 14},
      {term::key::F3, term::shift::Shift, " 3 of 4 ", 21, 1, 5, 9},
  };
  for (const Step& s : steps) {
    Then([this, s] {
      if (s.key == term::key::F3) vt.Key(term::key::F3, s.shift); else vt.Char(s.key);
    });
    Then([this, s] {
      SCOPED_TRACE(s.frame);
      EXPECT_TRUE(FrameSays(s.frame)) << BottomFrame();
      EXPECT_EQ(TopLine(), s.top);
      EXPECT_EQ(LeftColumn(), s.left);
      EXPECT_TRUE(MatchDrawnAt(s.column, 5, s.row));
    });
  }
  Then([this] { vt.Key(Escape); });
  RunJourney();
}

TEST_F(HelpFindTest, AMatchAcrossLinkMarksIsDrawnAsTheScreenShowsIt) {
  Then([this] { Find("see valve"); });
  Then([this] {
    EXPECT_TRUE(FrameSays(" 1 of 1 ")) << BottomFrame();
    EXPECT_EQ(TopLine(), 16);
    // "see ◄Valve": ten cells, the start mark among them; the end mark is not matched.
    EXPECT_TRUE(MatchDrawnAt(0, 10, 14));
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpFindTest, MatchesStandApartFromTextAndLinksOnEveryTerminal) {
  // The selected link's colour is the access key colour, 15 on the text's white.
  static constexpr screen::Attr link = MakeAttr(15, 7);
  using term::ncurses::ColourMode;
  for (const auto mode : {ColourMode::Sixteen, ColourMode::Eight, ColourMode::Mono}) {
    const auto match = term::ncurses::StyleFor(kMatch, mode);
    EXPECT_NE(match, term::ncurses::StyleFor(kText, mode)) << static_cast<int>(mode);
    EXPECT_NE(match, term::ncurses::StyleFor(link, mode)) << static_cast<int>(mode);
  }
  EXPECT_NE(term::ncurses::StyleFor(kMatch, ColourMode::Mono).reverse,
            term::ncurses::StyleFor(kText, ColourMode::Mono).reverse)
      << "without colours a match is the text in reverse video";
  Then([this] { vt.Key(term::key::Tab); });  // selects the link of line 30
  Then([this] { Find("gauge"); });
  Then([this] {
    EXPECT_EQ(AttrAt(5, 14), link) << "the selected link's name";
    EXPECT_TRUE(MatchDrawnAt(11, 5, 14)) << "the match inside it";
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpFindTest, CancelNotFoundAndTheLastTextOfferedAgain) {
  Then([this] { Find("valve"); });
  Then([this] { vt.Char('n'); });
  Then([this] {
    ASSERT_TRUE(FrameSays(" 2 of 4 "));
    vt.Char('/');
  });
  Then([this] {
    ASSERT_TRUE(FindShown());
    auto& text = frmHelpFind->Get<ui::TextBox>("txtFind");
    EXPECT_EQ(text.Text(), "valve") << "the last text, offered again";
    EXPECT_EQ(text.SelectedText(), "valve") << "selected, so that typing replaces it";
    vt.Key(Escape);
  });
  Then([this] {
    EXPECT_FALSE(FindShown());
    EXPECT_TRUE(FrameSays(" 2 of 4 ")) << "Esc changes nothing";
    EXPECT_EQ(TopLine(), 6);
    vt.Char('/');
  });
  Then([this] { vt.Type("xyz").Key(Enter); });
  Then([this] {
    EXPECT_TRUE(ShowsText("'xyz' not found."));
    EXPECT_TRUE(ShowsText("Help"));
    vt.Key(Enter);
  });
  Then([this] {
    EXPECT_EQ(TopLine(), 6) << "nothing moves";
    EXPECT_FALSE(FrameSays(" of ")) << "the matches of another text are gone";
    EXPECT_FALSE(MatchDrawnAt(3, 5, 14));
    vt.Char('n');
  });
  Then([this] {
    EXPECT_TRUE(ShowsText("'xyz' not found.")) << "n looks for the text asked for last";
    vt.Key(Enter);
  });
  Then([this] {
    vt.Char('/');
  });
  Then([this] {
    // Replacing the offered text by typing.
    vt.Type("line 1").Key(Enter);
  });
  Then([this] {
    EXPECT_TRUE(FrameSays(" 2 of 11 ")) << "from the top line, 6: line 10" << BottomFrame();
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpFindTest, ANewTopicForgetsTheMatchesAndNSearchesIt) {
  Then([this] { Find("valve"); });
  Then([this] {
    ASSERT_TRUE(FrameSays(" 1 of 4 "));
    vt.Key(term::key::End, term::shift::Ctrl).Key(term::key::Tab, term::shift::Shift).Key(Enter);
  });
  Then([this] {
    ASSERT_EQ(Title(), "Help: Other");
    EXPECT_FALSE(FrameSays(" of ")) << BottomFrame();
    EXPECT_EQ(AttrAt(4, 1), kText);
    vt.Char('n');
  });
  Then([this] {
    EXPECT_TRUE(FrameSays(" 1 of 2 ")) << BottomFrame();
    EXPECT_TRUE(MatchDrawnAt(4, 5, 1));
    EXPECT_TRUE(MatchDrawnAt(4, 5, 2)) << "valves holds valve";
    vt.Char('b');
  });
  Then([this] {
    ASSERT_EQ(Title(), "Help: Contents");
    EXPECT_FALSE(FrameSays(" of "));
    vt.Char('N');
  });
  Then([this] {
    EXPECT_TRUE(FrameSays(" 4 of 4, from the bottom ")) << "back from the top line, wrapping";
    vt.Key(Escape);
  });
  RunJourney();
}

// A topic whose one long line holds the text at its end: a search with much to read.
class HelpLongFindTest : public HelpFindTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({{"Contents", {"first", std::string(8 << 20, 'x') + " ENDMARK", "last"}}}));
  }
};

TEST_F(HelpLongFindTest, EscStopsAFindWithMuchLeftToRead) {
  // Each look at the clock finds it 40 ms later; Esc comes with Enter, and the search
  // stops once it has shown itself, with most of the line still to read.
  vt.SetClockStep(40);
  Then([this] { vt.Char('/').Type("ENDMARK").Key(Enter).Key(Escape); });
  Then([this] {
    EXPECT_FALSE(frmHelpFind.Loaded());
    ASSERT_TRUE(HelpWindowShown()) << "Esc stopped the search, not the help window";
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_FALSE(FrameSays(" of ")) << BottomFrame();
    EXPECT_FALSE(ShowsText("not found"));
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus());
    Find("ENDMARK");
    vt.Pause(1000000);
  });
  Then([this] {
    EXPECT_TRUE(FrameSays(" 1 of 1 ")) << "searched to the end, the text is there" << BottomFrame();
    vt.Key(Escape);
  });
  RunJourney();
}

TEST_F(HelpLongFindTest, ALongFindKeepsTheBoxUpWithItsProgress) {
  // Each look at the clock finds it 40 ms later: the search takes long.
  vt.SetClockStep(40);
  Then([this] { Find("ENDMARK"); });
  Then([this] {
    ASSERT_TRUE(FindShown()) << "the box stays up while the search goes on";
    EXPECT_EQ(frmHelpFind->Caption(), "Find");
    EXPECT_EQ(frmHelpFind->Find("txtFind").Text(), "ENDMARK");
    EXPECT_FALSE(frmHelpFind->Find("txtFind").Enabled());
    EXPECT_FALSE(frmHelpFind->Find("cmdOK").Enabled());
    EXPECT_TRUE(frmHelpFind->Find("cmdCancel").HasFocus());
    const std::string progress = frmHelpFind->Find("lblProgress").Caption();
    EXPECT_EQ(progress.substr(0, 10), "Searching ") << progress;
    EXPECT_TRUE(ShowsText(progress));
    vt.Pause(1000000);
  });
  Then([this] {
    EXPECT_FALSE(frmHelpFind.Loaded());
    EXPECT_TRUE(FrameSays(" 1 of 1 ")) << BottomFrame();
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus());
    vt.Key(Escape);
  });
  RunJourney();
}

}  // namespace
}  // namespace qx::test
