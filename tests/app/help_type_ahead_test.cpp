// Typing in the Index and History lists selects the first topic that starts with what
// has been typed.
#include <string>

#include "app/help_app_fixture.h"
#include "platform/ui/listbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpUtils;
using term::key::Enter;

// Types into the two lists of the help dialog and checks which row is selected after each run of
// keys. One journey covers both: the Index first, where letters add up, are taken back and expire,
// then the History, which needs the topics visited through the Index. The steps depend on each
// other, since what has been typed carries over from one to the next.
class HelpTypeAheadTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({{"Contents", {Link("Setup"), Link("Sensor"), Link("Search")}},
                                  {"Export Screen", {"e"}},
                                  {"Search", {"s"}},
                                  {"Sensor", {"n"}},
                                  {"Setup", {"t"}}}));
  }
  // Both lists are on the same form, so the caller names the one it means.
  std::string Selected(const char* list) const { return frmHelpUtils->Get<ui::ListBox>(list).Text(); }
};

TEST_F(HelpTypeAheadTest, IndexAndHistory) {
  Then([this] { vt.Char('i'); });
  Then([this] {
    ASSERT_TRUE(DialogShown());
    vt.Char('s');
  });
  Then([this] {
    EXPECT_EQ(Selected("lstSearch"), "Search");
    vt.Char('e').Char('t');
  });
  Then([this] {
    EXPECT_EQ(Selected("lstSearch"), "Setup") << "s, e and t add up";
    // Backspace takes back only the t: "set" becomes "se", and with n "sen", which Sensor alone
    // starts with.
    vt.Key(term::key::Backspace).Char('n');
  });
  Then([this] {
    EXPECT_EQ(Selected("lstSearch"), "Sensor");
    // Without the pause the e would make "sene", which no topic starts with.
    vt.Pause(2000).Char('e');
  });
  Then([this] {
    EXPECT_EQ(Selected("lstSearch"), "Export Screen") << "after a pause, a new start";
    vt.Key(Enter);
  });
  Then([this] {
    ASSERT_EQ(Title(), "Help: Export Screen");
    vt.Char('o').Char('t');  // Contents again, then the History dialog
  });
  Then([this] {
    ASSERT_TRUE(DialogShown());
    // The dialog opens with the topic visited before the current one selected, so c has to move
    // the selection.
    EXPECT_EQ(Selected("lstHistory"), "Export Screen");
    vt.Char('c');
  });
  Then([this] {
    EXPECT_EQ(Selected("lstHistory"), "Contents") << "the newest Contents, first in the list";
    vt.Key(Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Contents");
    vt.Key(term::key::Escape);
  });
  RunJourney();
}

}  // namespace
}  // namespace qx::test
