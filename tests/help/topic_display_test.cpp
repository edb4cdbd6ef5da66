// HelpShowTopic and HelpDrawPage on a live help window: what is read, drawn and recorded.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/links.h"
#include "help_fixture.h"

namespace qx::help {
namespace {

using namespace HELP;
using test::HelpFile;

// Counting starts at 1, so element 0 holds the prefix and "1": Numbered("t", 10) runs from "t1" to
// "t10". The number in a line is therefore its line number in the topic.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// Each test starts with the window open and no topic shown yet. The topics are sized against a
// text area of 75 columns by 15 rows: "Ten" fits, "Long" is too high, "Wide" is too wide and
// "Empty" has a name but no lines.
class TopicDisplayTest : public test::HelpTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Register(HelpFile({
                  {"Contents", {"Welcome.", "\tIndented", "", "last"}},
                  {"Printing", {"Press F5."}},
                  {"Long", Numbered("line ", 40)},
                  {"Wide", {std::string(100, 'w'), "short", std::string(90, 'p')}},
                  {"Empty", {}},
                  {"Ten", Numbered("t", 10)},
              })),
              -1);
    OpenWindow();
  }
};

// The first topic is put in the window and drawn without showing it: the caller enters
// the window's modal loop itself, and only when the window holds the topic.
using FirstTopicTest = test::HelpTest;

TEST_F(FirstTopicTest, TheFirstTopicLeavesTheWindowHiddenAndTellsWhetherItHoldsIt) {
  const struct {
    const char* name;
    std::string topic;
    const char* message;  // "" when none
    bool unreadable;      // the topic's text cannot be read
    bool holds;
    bool loaded;  // registration loads the window; a read failure closes it
  } cases[] = {
      {"shown", "contents", "", false, true, true},
      {"not found", "Nowhere", "Help topic 'Nowhere' not found.", false, false, true},
      {"no text", "Empty", "Help topic 'Empty' has no text.", false, false, true},
      {"read failure", "Contents", "Insufficient memory to display Help.", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HelpClose();
    ASSERT_EQ(Register(HelpFile({{"Contents", {"Welcome."}}, {"Empty", {}}})), -1);
    if (c.unreadable) {
      // As in ReadFailureClosesTheWindow: the table has a descriptor of its own.
      const int directory = open(Dir().c_str(), O_RDONLY | O_DIRECTORY);
      ASSERT_GE(directory, 0);
      ASSERT_GE(dup2(directory, lang::FileTable().Descriptor(intHelpFile)), 0);
      close(directory);
    }
    if (*c.message) ExpectMessage(c.message);
    std::string topic = c.topic;
    EXPECT_EQ(HelpShowTopic(topic), c.holds);
    ASSERT_EQ(frmHelpMain.Loaded(), c.loaded);
    if (c.loaded) {
      EXPECT_FALSE(frmHelpMain->Visible()) << "no modal loop was entered";
    }
    if (!c.holds) continue;
    EXPECT_EQ(frmHelpMain->Caption(), "Help: contents");
    EXPECT_EQ(Row(0).substr(0, 9), "Welcome. ");
    // Once shown, a topic asked for from inside the window is drawn in place.
    runtime.ShowModeless(*frmHelpMain);
    EXPECT_TRUE(HelpShowTopic(topic));
    EXPECT_TRUE(frmHelpMain->Visible());
    EXPECT_EQ(intHistoryCount, 2);
  }
}

TEST_F(TopicDisplayTest, TextAreaFillsTheWindowBelowTheButtons) {
  const auto& text = pctBackground();
  EXPECT_EQ(text.Left(), 0);
  EXPECT_EQ(text.Top(), 3);
  // The window's client area is 75 by 18.
  EXPECT_EQ(text.Width(), 75);
  // Three of the 18 client rows lie above the text, which leaves 15. A page step of the vertical
  // bar must be the same 15, or paging would skip or repeat lines.
  EXPECT_EQ(text.Height(), 15);
  EXPECT_EQ(vscHelp().LargeChange(), 15);
  EXPECT_TRUE(text.HasFocus());
}

TEST_F(TopicDisplayTest, ShowsTheTopicFromItsFirstLine) {
  Show("Contents");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: Contents");
  // The empty third line counts as a line of the topic.
  EXPECT_EQ(strHelpLine.Count(), 4);
  EXPECT_EQ(Row(0), "Welcome." + std::string(Columns() - 8, ' '));
  // A tab is drawn as three blanks.
  EXPECT_EQ(Row(1).substr(0, 11), "   Indented");
  EXPECT_EQ(Row(3).substr(0, 5), "last ");
  for (int r = 4; r < Rows(); ++r) EXPECT_EQ(Row(r), std::string(Columns(), ' ')) << r;
  EXPECT_EQ(ForeAt(0, 0), 1);
  EXPECT_EQ(intTopLine, 1);
  EXPECT_EQ(intLeftColumn, 1);
  // The length is taken after tabs are expanded: three blanks and the eight letters of "Indented"
  // make 11, against 8 for "Welcome.".
  EXPECT_EQ(intLongestLine, 11);
}

TEST_F(TopicDisplayTest, LookupIgnoresCaseTitleKeepsTheRequestHistoryTheFileName) {
  Show("pRINTING");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: pRINTING");
  EXPECT_EQ(intHistoryCount, 1);
  // The history takes the spelling of the topic table, while the caption above repeats the
  // request.
  EXPECT_EQ(strHistory[1], "Printing");
  EXPECT_EQ(Row(0).substr(0, 9), "Press F5.");
}

TEST_F(TopicDisplayTest, ScrollRangesFollowTheTopicAndTheTextArea) {
  const struct {
    const char* topic;
    int vMax, hMax;
  } cases[] = {
      {"Ten", 1, 1},
      {"Long", 26, 1},   // 40 lines in 15 rows
      {"Wide", 1, 26},   // 100 columns in 75
  };
  // A maximum is the last position that still fills the view: 40 - 15 + 1 = 26 lines down, 100 -
  // 75 + 1 = 26 columns across. For "Ten" the same sum gives -4, and the maximum stays at 1.
  for (const auto& c : cases) {
    Show(c.topic);
    EXPECT_EQ(vscHelp().Max(), c.vMax) << c.topic;
    EXPECT_EQ(hscHelp().Max(), c.hMax) << c.topic;
    EXPECT_EQ(vscHelp().Value(), 1) << c.topic;
    EXPECT_EQ(hscHelp().Value(), 1) << c.topic;
    EXPECT_EQ(vscHelp().LargeChange(), 15) << c.topic;
  }
  // A short topic leaves the rows below its last line blank.
  Show("Ten");
  EXPECT_EQ(Row(9).substr(0, 3), "t10");
  for (int r = 10; r < Rows(); ++r) EXPECT_EQ(Row(r), std::string(Columns(), ' ')) << r;
}

TEST_F(TopicDisplayTest, DrawPageClipsToTheViewAndChangesOnlyWithinTheTopic) {
  Show("Wide");
  // This is the rightmost useful position: with 75 columns it is 26, and columns 26 to 100 of the
  // first line just fill the row.
  const int left = 100 - Columns() + 1;
  HelpDrawPage(1, left);
  EXPECT_EQ(Row(0), std::string(Columns(), 'w'));
  // "short" ends at column 5, wholly left of the view.
  EXPECT_EQ(Row(1), std::string(Columns(), ' '));
  // With the view starting at column 26, 90 - 26 + 1 = 65 letters remain, followed by 10 blanks.
  EXPECT_EQ(Row(2), std::string(90 - left + 1, 'p') + std::string(Columns() - (90 - left + 1), ' '));
  EXPECT_EQ(intLeftColumn, left);
  EXPECT_EQ(hscHelp().Value(), left);
  // A top line beyond the last line changes nothing.
  HelpDrawPage(4, 1);
  EXPECT_EQ(intTopLine, 1);
  // The left column asked for was valid by itself, but a refused top line refuses the whole call.
  EXPECT_EQ(intLeftColumn, left);
  EXPECT_EQ(Row(0), std::string(Columns(), 'w'));
  Show("Long");
  HelpDrawPage(20, 1);
  EXPECT_EQ(Row(0).substr(0, 8), "line 20 ");
  EXPECT_EQ(Row(Rows() - 1).substr(0, 8), "line " + std::to_string(20 + Rows() - 1) + " ");
  EXPECT_EQ(vscHelp().Value(), 20);
}

TEST_F(TopicDisplayTest, RefusedRequestsChangeNothing) {
  Show("Printing");
  const struct {
    std::string topic;
    std::string message;
  } cases[] = {
      {"", "A Help topic must be supplied"},
      {"Nowhere", "Help topic 'Nowhere' not found."},
      {"printing ", "Help topic 'printing ' not found."},
      {"empty", "Help topic 'empty' has no text."},
  };
  // The requests run one after another on the same window, so the history count of 1 also shows
  // that no refusal adds an entry. The blank at the end of "printing " counts in the lookup, and
  // "empty" is found but has no lines to show.
  for (const auto& c : cases) {
    ExpectMessage(c.message);
    Show(c.topic);
    EXPECT_EQ(frmHelpMain->Caption(), "Help: Printing") << c.topic;
    EXPECT_EQ(intHistoryCount, 1) << c.topic;
    EXPECT_EQ(Row(0).substr(0, 9), "Press F5.") << c.topic;
    EXPECT_TRUE(frmHelpMain->Visible());
  }
}

TEST_F(TopicDisplayTest, HistoryKeepsTheLastTwentyAndFollowsTheButtons) {
  const std::string topics[] = {"Contents", "Printing", "Long", "Wide", "Ten"};
  struct Expect {
    bool back, history;
  };
  // Indexed by the number of topics shown, with 3 standing for three or more; entry 0 is never
  // read because the loop starts at 1. Going back needs two entries, the history button three.
  const Expect afterCount[] = {{false, false}, {false, false}, {true, false}, {true, true}};
  for (int i = 1; i <= 21; ++i) {
    Show(topics[i % 5]);
    const Expect e = afterCount[std::min(i, 3)];
    EXPECT_EQ(Button("cmdBack").Enabled(), e.back) << i;
    EXPECT_EQ(Button("cmdHistory").Enabled(), e.history) << i;
  }
  EXPECT_EQ(intHistoryCount, 20);
  // The 21st topic pushes out the first, so place k holds the topic of round k + 1: strHistory[1]
  // is topics[2], "Long", and strHistory[20] is topics[21 % 5], "Printing".
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(strHistory[k], topics[(k + 1) % 5]) << k;
}

TEST_F(TopicDisplayTest, SameTopicTwiceIsTwoHistoryEntries) {
  Show("Ten");
  Show("ten");
  EXPECT_EQ(intHistoryCount, 2);
  // Both entries carry the table's spelling, even though the second request was in small letters.
  EXPECT_EQ(strHistory[1], "Ten");
  EXPECT_EQ(strHistory[2], "Ten");
  EXPECT_TRUE(Button("cmdBack").Enabled());
  EXPECT_FALSE(Button("cmdHistory").Enabled());
}

TEST_F(TopicDisplayTest, ReadFailureClosesTheWindow) {
  Show("Contents");
  // The help file's number now reads a directory: the topic table read ahead through a
  // descriptor of its own, the topic's text cannot be read.
  const int directory = open(Dir().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  // dup2 puts the directory under the descriptor number already in use, so the file table still
  // counts the file as open and only the reading fails.
  ASSERT_GE(dup2(directory, lang::FileTable().Descriptor(intHelpFile)), 0);
  close(directory);
  ExpectMessage("Insufficient memory to display Help.");
  Show("Ten");
  EXPECT_FALSE(frmHelpMain.Loaded());
  EXPECT_EQ(intHelpFile, 0);
  // intHelpFile is already 0 here, so the file number is written out.
  EXPECT_FALSE(lang::FileTable().IsOpen(1));
}

// Lines are read as they are shown: a line the file no longer holds when it comes into
// view tells that the file has changed, and the topic then holds what the file still has,
// the view pulled in to it.
TEST_F(TopicDisplayTest, ALineTheFileNoLongerHoldsIsToldAndWhatIsLeftIsShown) {
  const std::string bytes = HelpFile({{"Contents", {"first"}}, {"Thousand", Numbered("line ", 1000)}});
  ASSERT_EQ(Register(bytes), -1);
  OpenWindow();
  Show("Thousand");
  EXPECT_EQ(Row(0).substr(0, 6), "line 1");
  // Cut inside line 601, which keeps its first characters.
  std::filesystem::resize_file(PathOf("QX.HLP"), bytes.find("line 601\r\n") + 6);
  ExpectMessage("The Help file changed while it was being read.");
  vscHelp().SetValue(vscHelp().Max());
  EXPECT_TRUE(frmHelpMain->Visible());
  EXPECT_NE(intHelpFile, 0);
  EXPECT_EQ(strHelpLine.Count(), 601);
  EXPECT_EQ(vscHelp().Max(), 601 - Rows() + 1);
  EXPECT_EQ(intTopLine, vscHelp().Max());
  EXPECT_EQ(vscHelp().Value(), intTopLine);
  EXPECT_EQ(Row(0).substr(0, 9), "line " + std::to_string(intTopLine) + " ");
  EXPECT_EQ(Row(Rows() - 1).substr(0, 7), "line 6 ");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: Thousand");
  // What is left reads on as any topic does.
  HelpDrawPage(1, 1);
  EXPECT_EQ(Row(0).substr(0, 7), "line 1 ");
}

// A first line of ".TOPIC:" and a long run of blanks may be a header, or a text line
// when anything follows the blanks: it is read through before the topic is shown.
TEST_F(TopicDisplayTest, ALongFirstLineThatMayBeAHeaderIsReadThrough) {
  const std::string blanks(300000, ' ');
  ASSERT_EQ(Register(".TOPIC:\r\nContents\r\nfirst\r\n.TOPIC:\r\nText\r\n.TOPIC:" + blanks + "x\r\nsecond\r\n"
                     ".TOPIC:\r\nNone\r\n.TOPIC:" + blanks + "\r\nAfter\r\nafter\r\n"),
            -1);
  OpenWindow();
  Show("Text");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: Text");
  EXPECT_EQ(strHelpLine.Count(), 2);
  EXPECT_EQ(Row(0), ".TOPIC:" + std::string(Columns() - 7, ' '));
  EXPECT_EQ(Row(1).substr(0, 7), "second ");
  ExpectMessage("Help topic 'None' has no text.");
  Show("None");
  EXPECT_EQ(frmHelpMain->Caption(), "Help: Text");
}

// Cut before the text of the topic shown, the file leaves it nothing: it is shown empty.
TEST_F(TopicDisplayTest, ATopicCutOffWhileShownIsLeftEmpty) {
  const std::string bytes = HelpFile({{"Contents", {"first"}}, {"Thousand", Numbered("line ", 1000)}});
  ASSERT_EQ(Register(bytes), -1);
  OpenWindow();
  Show("Thousand");
  std::filesystem::resize_file(PathOf("QX.HLP"), bytes.find("Thousand"));
  ExpectMessage("The Help file changed while it was being read.");
  vscHelp().SetValue(vscHelp().Max());
  EXPECT_TRUE(frmHelpMain->Visible());
  EXPECT_EQ(strHelpLine.Count(), 1);
  EXPECT_EQ(vscHelp().Max(), 1);
  EXPECT_EQ(intTopLine, 1);
  for (int r = 0; r < Rows(); ++r) EXPECT_EQ(Row(r), std::string(Columns(), ' ')) << r;
  EXPECT_EQ(frmHelpMain->Caption(), "Help: Thousand");
}

// A topic whose text the file no longer reaches is not shown: the one shown stays.
TEST_F(TopicDisplayTest, ATopicPastTheEndOfTheFileLeavesTheCurrentOne) {
  const std::string bytes = HelpFile({{"Contents", {"first"}}, {"Thousand", Numbered("line ", 1000)}});
  ASSERT_EQ(Register(bytes), -1);
  OpenWindow();
  Show("Contents");
  ASSERT_EQ(strTopicName.Count(), 2);  // the table has been read through
  std::filesystem::resize_file(PathOf("QX.HLP"), bytes.find("Thousand") - 3);
  ExpectMessage("The Help file changed while it was being read.");
  Show("Thousand");
  EXPECT_TRUE(frmHelpMain->Visible());
  EXPECT_EQ(frmHelpMain->Caption(), "Help: Contents");
  EXPECT_EQ(intHistoryCount, 1);
  EXPECT_EQ(Row(0).substr(0, 6), "first ");
}

// Draws a topic of 40 lines whose first two hold links between the marks \x11 and \x10. Tests set
// the selection directly, call HelpDrawPage and read colour and underline back cell by cell. Link
// colour 14 differs from text colour 1, so a cell in 14 can only come from the selected link.
class LinkDrawingTest : public test::HelpTest {
 protected:
  void SetUp() override {
    std::string wide(40, '.');
    wide += "\x11Target\x10 and \x11Other\x10";  // name of Target from column 42
    wide += std::string(100, '.');                // room to scroll sideways
    std::vector<std::string> lines = {"see \x11Printing\x10 now", wide};
    lines.resize(40, "filler");  // and down
    ASSERT_EQ(Register(HelpFile({{"Links", lines}})), -1);
    OpenWindow();
    Show("Links");
    intLinkColor = 14;
  }
  // Selects the link whose name starts at column on line, as Tab leaves it.
  void Select(int line, int column, const std::string& name) {
    // Setting these draws nothing; the selection shows at the next HelpDrawPage. Line and column
    // count from 1, the cells read back from 0.
    intLinkLine = line;
    intLinkColumn = column;
    strLinkTopic = name;
  }
  std::vector<int> LinkCells(int row) const {
    std::vector<int> cells;
    for (int x = 0; x < Columns(); ++x)
      if (ForeAt(x, row) == 14) cells.push_back(x);
    return cells;
  }
  std::vector<int> UnderlinedCells(int row) const {
    std::vector<int> cells;
    for (int x = 0; x < Columns(); ++x)
      if (pctBackground().Image().At(x, row).underline) cells.push_back(x);
    return cells;
  }
  // The cells expected for a name: Span(5, 8) is 5 to 12.
  static std::vector<int> Span(int from, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
  }
};

TEST_F(LinkDrawingTest, SelectedLinkNameOnlyInTheLinkColourAndUnderlined) {
  Select(1, 6, "Printing");
  HelpDrawPage(1, 1);
  // The name starts at column 6, which is cell 5, and has eight letters; the marks in cells 4 and
  // 13 keep the text colour.
  EXPECT_EQ(LinkCells(0), Span(5, 8));
  // Underlined as well, so that the selection does not rest on the palette alone.
  EXPECT_EQ(UnderlinedCells(0), Span(5, 8));
  // The underline must be switched off again after the name, or text drawn later would carry it.
  EXPECT_FALSE(pctBackground().FontUnderline());
  EXPECT_EQ(Row(0).substr(4, 10), "\x11Printing\x10");
  EXPECT_EQ(ForeAt(4, 0), 1);
  EXPECT_EQ(ForeAt(13, 0), 1);
  EXPECT_TRUE(LinkCells(1).empty());
  // The colour stays the text's for later drawing.
  EXPECT_EQ(pctBackground().ForeColor(), 1);
}

TEST_F(LinkDrawingTest, LinkStartingLeftOfTheViewShowsItsTail) {
  Select(2, 42, "Target");
  HelpDrawPage(1, 45);
  // Three characters of the name lie left of column 45: "get" is drawn from column 0.
  EXPECT_EQ(Row(1).substr(0, 4), "get\x10");
  EXPECT_EQ(LinkCells(1), Span(0, 3));
  EXPECT_EQ(UnderlinedCells(1), Span(0, 3));
}

TEST_F(LinkDrawingTest, LinkBeyondTheViewOrOnAnotherPageIsNotDrawn) {
  Select(2, 42, "Target");
  // "Target" covers columns 42 to 47, so 48 is the first left column that hides all of it and
  // leaves its closing mark in cell 0.
  HelpDrawPage(1, 48);
  EXPECT_TRUE(LinkCells(1).empty());
  Select(1, 6, "Printing");
  HelpDrawPage(2, 1);
  EXPECT_TRUE(LinkCells(0).empty());
  for (int row = 0; row < Rows(); ++row) EXPECT_TRUE(UnderlinedCells(row).empty()) << row;
}

TEST_F(LinkDrawingTest, NewTopicForgetsTheSelectionButKeepsTheTarget) {
  Select(1, 6, "Printing");
  Show("Links");
  // Lines and columns count from 1, so 0 means that no link is selected. Showing the same topic
  // again resets them too.
  EXPECT_EQ(intLinkLine, 0);
  EXPECT_EQ(intLinkColumn, 0);
  EXPECT_EQ(strLinkTopic, "Printing");
  EXPECT_TRUE(LinkCells(0).empty());
}

}  // namespace
}  // namespace qx::help
