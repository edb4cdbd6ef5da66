// Finding things in a real terminal: text in the topic with / and n, N, F3 and Shift+F3,
// the matches drawn apart and counted in the bottom frame, all topics with S, a result
// opened at its match, and typing in the Index list.
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

class FindingTest : public E2eTest {
 protected:
  void SetUp() override {
    Lines contents;
    for (int i = 1; i <= 40; ++i) contents.push_back("line " + std::to_string(i));
    contents[2] = "a valve here";
    contents[29] = "another valve";
    contents[39] = "See " + Link("Pump") + ".";
    pane.WriteFile("QX.HLP", HelpFile({{"Contents", contents},
                                      {"Pump", {"the pump valve"}},
                                      {"Search", {"searching"}},
                                      {"Sensor", {"sensing"}},
                                      {"Setup", {"setting up"}}}));
    pane.Start();
    pane.WaitForText("Help: Contents");
  }
  void WaitForFrame(const std::string& says) const {
    pane.WaitFor([&](const Screen& s) { return Shows(s, "\u2500" + says + "\u2500"); }, "the bottom frame saying '" + says + "'");
  }
};

TEST_F(FindingTest, FindNextPreviousSearchAllAndTypeAhead) {
  pane.Keys({"/"});
  pane.WaitForText("Find what:");
  pane.Type("valve");
  pane.Keys({"Enter"});
  WaitForFrame(" 1 of 2 ");
  // Grey on blue, the text's colours reversed; the text is blue on white.
  pane.WaitFor([](const Screen& s) { return TmuxPane::Shows(s, "44mvalve"); }, "the match drawn reversed", true);

  pane.Keys({"n"});
  WaitForFrame(" 2 of 2 ");
  pane.WaitForText("another valve");
  pane.Keys({"N"});
  WaitForFrame(" 1 of 2 ");
  pane.Keys({"F3"});
  WaitForFrame(" 2 of 2 ");
  pane.Keys({"S-F3"});
  WaitForFrame(" 1 of 2 ");
  pane.Keys({"F3", "n"});
  WaitForFrame(" 1 of 2, from the top ");

  pane.Keys({"S"});
  pane.WaitFor([](const Screen& s) { return Shows(s, "Search all topics") && Shows(s, "Find what:"); },
               "the box for all topics");
  pane.Keys({"Enter"});  // the text offered again: valve
  const Screen found = pane.WaitForText("Select topic to display:");
  const int contents = RowOf(found, "Contents", RowOf(found, "Select topic to display:"));
  ASSERT_GT(contents, 0);
  EXPECT_TRUE(found[static_cast<std::size_t>(contents)].find("2  a valve here") != std::string::npos)
      << found[static_cast<std::size_t>(contents)];
  EXPECT_EQ(RowOf(found, "Pump"), contents + 1);
  pane.Keys({"Down", "Enter"});
  pane.WaitFor([](const Screen& s) { return Shows(s, "Help: Pump") && !Shows(s, "Select topic"); },
               "the topic chosen");
  WaitForFrame(" 1 of 1 ");

  pane.Keys({"i"});
  pane.WaitForText("Select topic to display:");
  pane.Type("sen");
  pane.Keys({"Enter"});
  pane.WaitFor([](const Screen& s) { return Shows(s, "Help: Sensor") && Shows(s, "sensing"); },
               "the topic typed in the Index");
  CloseAndExpectNormalEnd();
}

}  // namespace
}  // namespace qx::e2e
