// A calling application: the example caller opens QXHELP on F1 with the topic of the
// field being edited, QXHELP's window stands over the caller's form, and after Esc the
// form is back as it was and still takes keys.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

class CallerTest : public E2eTest {};

TEST_F(CallerTest, F1ShowsTheFieldsTopicOverTheFormAndGivesTheFormBack) {
  pane.CopyExample("QX.HLP");
  pane.Start({.program = {QX_CALLER, QX_BINARY}});
  pane.WaitForText("Gauge reading");
  pane.Type("Ann");
  pane.Keys({"Tab"});
  pane.Type("250");
  const Screen form = pane.WaitForText("250");

  pane.Keys({"F1"});
  const Screen help = pane.WaitForText("Help: Unit Conversions");
  // Around the window, the caller's form: its title above, its key line below.
  EXPECT_EQ(help[1], form[1]);
  EXPECT_EQ(help[24], form[24]);
  EXPECT_FALSE(pane.Exists("QXHELP.TMP")) << "read and deleted";

  pane.Keys({"Escape"});
  const Screen back = pane.WaitForText("qxhelp ended with status 0");
  for (int row = 0; row < 24; ++row) EXPECT_EQ(back[row], form[row]) << row;
  pane.Type("0");
  EXPECT_TRUE(Shows(pane.WaitForText("2500"), "Pressure            2500"));

  pane.Keys({"F10"});
  EXPECT_EQ(pane.WaitForExit(), 0);
}

}  // namespace
}  // namespace qx::e2e
