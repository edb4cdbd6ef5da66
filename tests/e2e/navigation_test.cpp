// Reading help in a real terminal: links by Tab and Enter and by a click, scrolling by
// pages and to the end, the Index dialog, Back, and the buttons' Alt+letter access keys.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

constexpr int kKeyLines = 60;

class NavigationTest : public E2eTest {
 protected:
  void SetUp() override {
    Lines keys;
    for (int i = 1; i <= kKeyLines; ++i) keys.push_back("key line " + std::to_string(i));
    // The tests count on this layout. Printing is the first link, so one Tab selects it and two
    // select Keys. The topics are stored out of alphabetical order, so the Index test can tell
    // sorting from file order.
    pane.WriteFile("QX.HLP",
                   HelpFile({{"Contents", {"Start here: " + Link("Printing") + " and " + Link("Keys") + ".",
                                           "plain line"}},
                             {"Printing", {"How to print."}},
                             {"Keys", keys}}));
    pane.Start();
    pane.WaitForText("Help: Contents");
  }

  static std::string KeyLine(int n) { return "key line " + std::to_string(n) + " "; }
};

TEST_F(NavigationTest, LinkByTabAndEnterThenBackThenLinkByClick) {
  pane.Keys({"Tab"});
  // The selected link's name is drawn bright white; the others keep the text colour.
  pane.WaitFor([](const Screen& s) { return TmuxPane::Shows(s, "\x1b[97mPrinting"); },
               "Printing in the link colour", true);
  pane.Keys({"Enter"});
  pane.WaitFor([](const Screen& s) { return Shows(s, "Help: Printing") && Shows(s, "How to print."); },
               "the Printing topic");
  pane.Keys({"b"});
  const Screen contents = pane.WaitForText("Help: Contents");
  // Searching with the link marks finds the link itself. The opening mark fills one cell, so two
  // cells further on is the "e" of Keys, well inside the name.
  const auto keys = TmuxPane::Find(contents, Shown("Keys"));
  ASSERT_TRUE(keys);
  pane.Click(keys->first + 2, keys->second);
  pane.WaitFor([](const Screen& s) { return Shows(s, "Help: Keys") && Shows(s, "key line 1 "); },
               "the Keys topic after the click");
  CloseAndExpectNormalEnd();
}

TEST_F(NavigationTest, PageDownAndCtrlEndScrollCtrlHomeReturns) {
  pane.Keys({"Tab", "Tab", "Enter"});
  const Screen first = pane.WaitForText("Help: Keys");
  const int top = RowOf(first, KeyLine(1));
  // RowOf gives -1 for a missing line, and the loop below would take that for a match at top + 0.
  ASSERT_GT(top, 0);
  int rows = 0;
  while (RowOf(first, KeyLine(rows + 1)) == top + rows) ++rows;
  ASSERT_GT(rows, 5) << "rows of text shown";

  pane.Keys({"NPage"});
  const Screen paged = pane.WaitFor(
      [&](const Screen& s) { return RowOf(s, KeyLine(rows + 1)) == top; }, "the second page");
  EXPECT_EQ(RowOf(paged, KeyLine(2 * rows)), top + rows - 1);
  pane.Keys({"C-End"});
  pane.WaitFor([&](const Screen& s) { return RowOf(s, KeyLine(kKeyLines)) == top + rows - 1; },
               "the last line at the bottom");
  pane.Keys({"C-Home"});
  pane.WaitFor([&](const Screen& s) { return RowOf(s, KeyLine(1)) == top; }, "the first line again");
  CloseAndExpectNormalEnd();
}

TEST_F(NavigationTest, IndexListsTheTopicsSortedAndShowsTheChoice) {
  pane.Keys({"i"});
  const Screen index = pane.WaitForText("Select topic to display:");
  const int label = RowOf(index, "Select topic to display:");
  // The search starts at the label so that the window title "Help: Contents" above it is not taken
  // for the list entry.
  const int contents = RowOf(index, "Contents ", label), keys = RowOf(index, "Keys ", label),
            printing = RowOf(index, "Printing ", label);
  EXPECT_EQ(contents, label + 2) << "the first row of the list";
  EXPECT_EQ(keys, contents + 1);
  EXPECT_EQ(printing, contents + 2);
  pane.Keys({"Down", "Down", "Enter"});
  pane.WaitFor([](const Screen& s) { return Shows(s, "Help: Printing") && !Shows(s, "Select topic"); },
               "the topic chosen in the Index");
  CloseAndExpectNormalEnd();
}

// A double click whose four reports arrive in one read opens the entry, as it does when
// they come one by one: in either encoding.
TEST_F(NavigationTest, DoubleClickInOneReadOpensTheIndexEntry) {
  // SGR reports carry decimal coordinates counted from 1, with a final M for the press and m for
  // the release. Cell (4, 9) gives "0;5;10" in both.
  const auto sgr = [](int x, int y) {
    const std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
  };
  // X10 reports carry one byte each for button, column and row, offset by 32, with coordinates
  // counted from 1. Code 0 is the left press and 3 the release; cell (4, 9) becomes the bytes 37
  // and 42.
  const auto x10 = [](int x, int y) {
    std::string reports;
    for (int code : {0, 3}) reports += std::string("\x1b[M") + char(32 + code) + char(33 + x) + char(33 + y);
    return reports;
  };
  const struct {
    const char* encoding;
    // Neither lambda captures anything, so the unary + turns each into a plain function pointer.
    std::string (*click)(int, int);
    const char* entry;
  } cases[] = {{"SGR", +sgr, "Printing "}, {"X10", +x10, "Keys "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    pane.Keys({"i"});
    const Screen index = pane.WaitForText("Select topic to display:");
    // The blank at the end of the entry matters: in the topic behind the dialog, a link's name is
    // followed by its closing mark instead.
    const auto entry = TmuxPane::Find(index, c.entry);
    ASSERT_TRUE(entry);
    // Both clicks go out in a single Send, which keeps the four reports together.
    pane.Send(c.click(entry->first + 1, entry->second) + c.click(entry->first + 1, entry->second));
    const std::string title = std::string("Help: ") + c.entry;
    pane.WaitFor([&](const Screen& s) { return Shows(s, title) && !Shows(s, "Select topic"); },
                 "the entry opened by the double click");
  }
  CloseAndExpectNormalEnd();
}

TEST_F(NavigationTest, AltLettersPressTheButtons) {
  pane.Keys({"M-i"});
  pane.WaitForText("Select topic to display:");
  pane.Keys({"Escape"});
  // Waits until the dialog is gone, since the title alone may already show behind it and the next
  // keys would then reach the dialog.
  pane.WaitFor([](const Screen& s) { return !Shows(s, "Select topic") && Shows(s, "Help: Contents"); },
               "the Index closed without a choice");
  pane.Keys({"Tab", "Enter"});
  pane.WaitForText("Help: Printing");
  pane.Keys({"M-o"});
  pane.WaitForText("Help: Contents");
  // Back returns to Printing, so the next Alt+O shows Contents a second time and gives the History
  // its newest entry.
  pane.Keys({"M-b"});
  pane.WaitForText("Help: Printing");
  pane.Keys({"M-o"});
  pane.WaitForText("Help: Contents");
  pane.Keys({"M-h"});
  // Newest first: Contents, then Printing, then the first Contents.
  const Screen history = pane.WaitForText("Select topic to display:");
  const int label = RowOf(history, "Select topic to display:");
  const int newest = RowOf(history, "Contents ", label);
  EXPECT_EQ(newest, label + 2) << "the first row of the list";
  EXPECT_EQ(RowOf(history, "Printing ", label), newest + 1);
  pane.Keys({"Escape"});
  pane.WaitFor([](const Screen& s) { return !Shows(s, "Select topic") && Shows(s, "Help: Contents"); },
               "the History closed without a choice");
  // Alt+C ends the program by itself, so the exit is awaited here without the Esc that
  // CloseAndExpectNormalEnd would send.
  pane.Keys({"M-c"});
  EXPECT_EQ(pane.WaitForExit(), 0);
}

}  // namespace
}  // namespace qx::e2e
