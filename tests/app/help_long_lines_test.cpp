// The viewer on a line of gigabytes and on a help file cut short while it is open: a line
// of any length is shown, scrolled and its links followed in a few megabytes; a line too
// wide for the scroll range, and a file that changed, are each told once.
#include <filesystem>
#include <string>

#include "app/help_app_fixture.h"
#include "support/bounded_child.h"
#include "support/sparse_file.h"

namespace qx::test {
namespace {

using help::HELP::hscHelp;
using help::HELP::intLinkColumn;
using help::HELP::intLinkLine;
using help::HELP::strLinkTopic;
constexpr const char* kChanged = "The Help file changed while it was being read.";
constexpr std::int64_t kTwoGigabytes = std::int64_t{1} << 31;

class HelpLongLinesTest : public HelpAppTest {
 protected:
  // A help file whose topic Contents is before, a line of holes NUL bytes and after (the
  // rest of that line, and what follows it).
  std::string GiantFile(const std::string& before, std::int64_t holes, const std::string& after) {
    const std::string path = sparse_.PathOf("GIANT.HLP").string();
    support::WriteWithHole(path, ".TOPIC:\r\nContents\r\n" + before, holes, after);
    return path;
  }

 private:
  const support::SparseDir sparse_;
};

TEST_F(HelpLongLinesTest, ALineOfTwoGigabytesIsShownScrolledAndItsLinkFollowedInAFewMegabytes) {
  // The line's link ends 4 columns before its end, in column 2^31 - 994.
  const std::int64_t holes = kTwoGigabytes - 1000;
  const std::int64_t width = holes + 8 + 4;
  const std::string path = GiantFile("see " + Link("Target") + "\r\n", holes,
                                     Link("Target") + " end\r\nlast\r\n.TOPIC:\r\nTarget\r\nTarget text\r\n");
  Then([this, width] {
    EXPECT_EQ(Shown(0), "see " + Link("Target"));
    EXPECT_EQ(TextRow(1), std::string(static_cast<std::size_t>(Columns()), '\0'));
    EXPECT_EQ(Shown(2), "last");
    EXPECT_EQ(help::HELP::intLongestLine, width);
    EXPECT_EQ(hscHelp().Max(), width - Columns() + 1);
    vt.Key(term::key::End);
  });
  Then([this] {
    EXPECT_EQ(TextRow(1), std::string(static_cast<std::size_t>(Columns()) - 12, '\0') + Link("Target") + " end");
    EXPECT_EQ(Shown(0), "");
    vt.Key(term::key::Tab);
  });
  Then([this] {
    // The first link, on the first line, brings the view back to its start.
    EXPECT_EQ(intLinkLine, 1);
    EXPECT_EQ(hscHelp().Value(), 1);
    vt.Key(term::key::Tab);
  });
  Then([this, holes] {
    // The link at the line's end, found by reading on through the line.
    EXPECT_EQ(intLinkLine, 2);
    EXPECT_EQ(intLinkColumn, holes + 2);
    EXPECT_EQ(strLinkTopic, "Target");
    EXPECT_EQ(TextRow(1).substr(static_cast<std::size_t>(Columns()) - 8), Link("Target"));
    vt.Key(term::key::Tab, term::shift::Shift);
  });
  Then([this] {
    EXPECT_EQ(intLinkLine, 1);
    vt.Key(term::key::Tab).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Target");
    EXPECT_EQ(Shown(0), "Target text");
    vt.Key(term::key::Escape);
  });
  const bool fits = support::WithinMemory(std::size_t{64} << 20, [&] {
    return RunJourney(shell::Request{.helpFile = path, .topic = "Contents"}).status == 0 && !HasFailure();
  });
  EXPECT_TRUE(fits);
}

TEST_F(HelpLongLinesTest, ALineOfTwoToTheThirtyFirstColumnsIsToldOnce) {
  const std::string path = GiantFile("first\r\n", kTwoGigabytes, "\r\nlast\r\n");
  Then([this] {
    EXPECT_TRUE(ShowsText("Insufficient memory to display Help."));
    vt.Key(term::key::Enter);
  });
  // The window has closed: the program ends at the first message.
  EXPECT_EQ(RunJourney(shell::Request{.helpFile = path, .topic = "Contents"}).status, 0);
  EXPECT_FALSE(AnyFileOpen());
}

TEST_F(HelpLongLinesTest, AHelpFileCutShortWhileOpenIsToldOnceAndWhatIsLeftIsShown) {
  const std::string bytes =
      HelpFile({{"Contents", Numbered("line ", 1000)}, {"Later", {"see " + Link("Far")}}, {"Far", {"far away"}}});
  WriteFile("QX.HLP", bytes);
  Then([this, bytes] {
    EXPECT_EQ(Shown(0), "line 1");
    // Cut inside line 601.
    std::filesystem::resize_file(Dir() / "QX.HLP", bytes.find("line 601\r\n") + 6);
    vt.Key(term::key::End, term::shift::Ctrl);
  });
  Then([this] {
    EXPECT_TRUE(ShowsText(kChanged));
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_TRUE(HelpWindowShown());
    EXPECT_FALSE(ShowsText(kChanged));
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(Shown(Rows() - 1), "line 6");
    EXPECT_EQ(Shown(0), "line " + std::to_string(601 - Rows() + 1));
    vt.Key(term::key::PageUp);
  });
  Then([this] {
    EXPECT_EQ(Shown(0), "line " + std::to_string(601 - 2 * Rows() + 1));
    vt.Key(term::key::Home, term::shift::Ctrl);
  });
  Then([this] {
    EXPECT_EQ(Shown(0), "line 1");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(HelpLongLinesTest, ATopicCutOffWhileOpenIsToldOnceAndTheCurrentOneStays) {
  const std::string bytes = HelpFile({{"Contents", {"see " + Link("Far"), "second"}}, {"Far", {"far away"}}});
  WriteFile("QX.HLP", bytes);
  Then([this, bytes] {
    // Only the header of Far is left.
    std::filesystem::resize_file(Dir() / "QX.HLP", bytes.find("Far\r\nfar") - 2);
    vt.Key(term::key::Tab).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_TRUE(ShowsText(kChanged));
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_TRUE(HelpWindowShown());
    EXPECT_EQ(Title(), "Help: Contents");
    EXPECT_EQ(Shown(1), "second");
    EXPECT_EQ(help::HELP::intHistoryCount, 1);
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test
