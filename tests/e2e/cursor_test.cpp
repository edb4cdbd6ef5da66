// The terminal's cursor rests on the focused thing after every frame, as screen readers
// and braille displays expect: the selected link, the selected row of a list, the focused
// button's caption, the calculator's readout. Judged by the character under the cursor.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

class CursorTest : public E2eTest {
 protected:
  // Waits until the cursor rests on the character wanted in a row showing the text;
  // returns the screen.
  Screen WaitForCursorOn(const std::string& character, const std::string& rowText) {
    return pane.WaitFor(
        [&](const Screen& s) {
          const auto [x, y] = pane.Cursor();
          return TmuxPane::CharAt(s, x, y) == character && y >= 0 &&
                 s[static_cast<std::size_t>(y)].find(rowText) != std::string::npos;
        },
        "the cursor on '" + character + "' in the row of \"" + rowText + "\"");
  }
  // The text (plain ASCII) starts in the cursor's cell.
  void ExpectCursorAtStartOf(const Screen& screen, const std::string& text) {
    const auto [x, y] = pane.Cursor();
    std::string shown;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) shown += TmuxPane::CharAt(screen, x + i, y);
    EXPECT_EQ(shown, text) << "from the cursor at " << x << "," << y;
  }
};

TEST_F(CursorTest, FollowsLinksListRowsAndButtonsInTheHelpWindow) {
  pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"Intro line", "See " + Link("Printing") + " or " + Link("Nowhere") + "."}},
                                     {"Printing", {"How to print."}}}));
  pane.Start();
  const Screen first = pane.WaitForText("Help: Contents");
  // No link selected: the text area's first cell, where reading starts.
  ExpectCursorAtStartOf(first, "Intro line");

  pane.Keys({"Tab"});
  ExpectCursorAtStartOf(WaitForCursorOn("P", "Printing"), "Printing");
  pane.Keys({"Tab"});
  ExpectCursorAtStartOf(WaitForCursorOn("N", "Nowhere"), "Nowhere");

  // The message box's one button has the focus.
  pane.Keys({"Enter"});
  const Screen message = WaitForCursorOn("O", "OK");
  EXPECT_TRUE(Shows(message, "Help topic 'Nowhere' not found."));
  pane.Keys({"Enter"});
  ExpectCursorAtStartOf(WaitForCursorOn("N", "Nowhere"), "Nowhere");

  // The Index: the selected row, then the buttons by Tab.
  pane.Keys({"i"});
  ExpectCursorAtStartOf(WaitForCursorOn("C", "Contents "), "Contents ");
  pane.Keys({"Down"});
  ExpectCursorAtStartOf(WaitForCursorOn("P", "Printing "), "Printing ");
  pane.Keys({"Tab"});
  WaitForCursorOn("O", "OK");
  pane.Keys({"Tab"});
  ExpectCursorAtStartOf(WaitForCursorOn("C", "Cancel"), "Cancel");
  pane.Keys({"Escape"});
  WaitForCursorOn("N", "Nowhere");
  CloseAndExpectNormalEnd();
}

TEST_F(CursorTest, RestsOnTheCalculatorsReadout) {
  pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"help"}}}));
  pane.WriteFile("QXHELP.TMP", "digitron\r\n");
  pane.Start();
  WaitForCursorOn("0", "0");
  pane.Type("1234");
  const Screen typed = WaitForCursorOn("1", "1234");
  ExpectCursorAtStartOf(typed, "1234");
  pane.Type("+5=");
  ExpectCursorAtStartOf(WaitForCursorOn("1", "1239"), "1239");
  pane.Keys({"M-h"});
  EXPECT_EQ(pane.WaitForExit(), 0);
}

}  // namespace
}  // namespace qx::e2e
