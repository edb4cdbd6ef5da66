// Start-up with the help file that ships with the program.
#include "app/app_fixture.h"

namespace qx::test {
namespace {

TEST_F(AppTest, BundledHelpFileOpensAtContents) {
  CopyExample("QX.HLP");
  bool shown = false;
  vt.Checkpoint([&] {
      shown = ShowsText("Help: Contents") &&
              ShowsText("QXHELP shows help for the program you were using, and it has a desk");
    })
      .Key(term::key::Escape);
  const shell::Outcome outcome = Run();
  EXPECT_TRUE(shown);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(ReadFile("QX.HLP"), ReadFile(std::string(QX_EXAMPLES) + "/QX.HLP"))
      << "the help file is only read";
}

}  // namespace
}  // namespace qx::test
