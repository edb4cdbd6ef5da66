// Manual pages through the system's man: a topic per page named "name(section)", the
// SEE ALSO references to pages of the same run as links, others as text.
#include <gtest/gtest.h>

#include <sstream>

#include "qxhlp/man_convert.h"
#include "support/temp_dir.h"

namespace qx::qxhlp {
namespace {

const std::string kWidget = QX_FIXTURES "/man/widget.1";
const std::string kGadget = QX_FIXTURES "/man/gadget.7";

TEST(ManTest, PageNamesFromPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/share/man/man1/ls.1.gz", "ls(1)"},
      {"man3/SSL_read.3ssl.gz", "SSL_read(3ssl)"},
      {"x.y.8", "x.y(8)"},
      {"README", ""},
      {"notes.txt", ""},
  };
  for (const auto& [path, title] : cases) {
    const std::optional<ManPage> page = PageFromPath(path);
    EXPECT_EQ(page ? page->name + "(" + page->section + ")" : "", title) << path;
  }
}

TEST(ManTest, PagesConvertedTogetherLinkInSeeAlso) {
  const std::optional<ManPage> widget = RenderManPage(kWidget).page, gadget = RenderManPage(kGadget).page;
  ASSERT_TRUE(widget && gadget);
  EXPECT_EQ(widget->name, "widget");
  EXPECT_EQ(widget->section, "1");
  HelpBook book;
  std::vector<Warning> warnings;
  ConvertManPages({*widget, *gadget}, book, [&](const Warning& w) { warnings.push_back(w); });
  std::ostringstream out;
  EXPECT_EQ(book.Write(out, {}), 4);
  const std::string text = out.str();
  EXPECT_EQ(text.find(".TOPIC:\r\nContents\r\n\x11widget(1)\x10\r\n\x11gadget(7)\x10\r\n.TOPIC:\r\nwidget(1)\r\n"), 0u);
  EXPECT_NE(text.find("SEE ALSO\r\n       \x11gadget(7)\x10, ls(1)\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("       widget reads a gauge and prints its value.\r\n"), std::string::npos);
  EXPECT_NE(text.find("Gauges measure -- pressure, mostly."), std::string::npos);  // the dash spelled plainly
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, "reference to a page not converted");
  EXPECT_EQ(warnings[0].detail, "ls(1) in widget(1)");
}

TEST(ManTest, NamesThatAreNoPage) {
  for (const char* name : {"no-such-page-anywhere", "-w" /* never an option of man */, "/no/such/file.1"}) {
    const ManRendering rendered = RenderManPage(name);
    EXPECT_FALSE(rendered.page) << name;
    EXPECT_EQ(rendered.failure, "") << name;
  }
}

// Formatting that writes on, runs on, grows or includes itself fails with what stopped it
// (what groff says, when it gives up by itself).
TEST(ManTest, FormattingHeldToItsLimits) {
  const support::CurrentTempDir dir;
  const std::string head = ".TH PAGE 1\n.SH NAME\npage \\- a test\n";
  dir.Write("writes.1", head + ".nr i 0 1\n.while 1 \\{\\\nline \\n+i\n.br\n.\\}\n");
  dir.Write("spins.1", head + ".nr i 0 1\n.while 1 \\{\\\n.nr j \\n+i\n.\\}\n");
  dir.Write("grows.1", head + ".ds s x\n.while 1 \\{\\\n.as s \\*s\n.\\}\n");
  dir.Write("self.1", ".so self.1\n");
  using std::chrono::seconds;
  const struct {
    const char* page;
    CommandLimits limits;
    const char* failure;  // its start
  } cases[] = {
      {"./writes.1", {seconds(60), std::size_t{512} << 20, std::size_t{1} << 20}, "formatting wrote more than 1 MB"},
      {"./spins.1", {seconds(1), std::size_t{512} << 20, std::size_t{64} << 20}, "formatting did not end within 1 s"},
      {"./grows.1", {seconds(60), std::size_t{64} << 20, std::size_t{64} << 20}, "troff: "},
      {"./self.1", {}, "man: "},
  };
  for (const auto& c : cases) {
    const ManRendering rendered = RenderManPage(c.page, c.limits);
    EXPECT_FALSE(rendered.page) << c.page;
    EXPECT_EQ(rendered.failure.rfind(c.failure, 0), 0u) << c.page << ": " << rendered.failure;
  }
  // A limit that no page reaches changes nothing.
  const ManRendering widget = RenderManPage(kWidget, {seconds(60), std::size_t{64} << 20, std::size_t{1} << 20});
  ASSERT_TRUE(widget.page) << widget.failure;
  EXPECT_NE(widget.page->text.find("reads a gauge"), std::string::npos);
}

}  // namespace
}  // namespace qx::qxhlp
