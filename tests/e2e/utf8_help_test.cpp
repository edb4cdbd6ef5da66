// A UTF-8 help file in a real terminal: its characters as themselves under a UTF-8
// locale, wide ones taking two columns, links followed by key and by a click counted in
// columns; under a locale that is not UTF-8 what it cannot show is '?'.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

class Utf8HelpTest : public E2eTest {
 protected:
  void SetUp() override {
    std::ifstream in(std::filesystem::path(QX_EXAMPLES) / "UNICODE.HLP", std::ios::binary);
    pane.WriteFile("QX.HLP", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
};

TEST_F(Utf8HelpTest, ShownAsThemselvesAndFollowedByColumns) {
  pane.Start();
  const Screen first = pane.WaitForText("Ce fichier d'aide est écrit en UTF-8");
  EXPECT_TRUE(Shows(first, "Voir \u25c4Café\u25ba, \u25c4中文\u25ba et \u25c4Ελληνικά\u25ba."));
  pane.Keys({"Tab", "Tab"});
  pane.WaitFor(
      [&](const Screen& s) {
        const auto [x, y] = pane.Cursor();
        return TmuxPane::CharAt(s, x, y) == "中";
      },
      "the cursor on 中");
  pane.Keys({"Enter"});
  const Screen chinese = pane.WaitForText("Help: 中文");
  EXPECT_TRUE(Shows(chinese, "这是一个中文行：每个汉字占两列。"));
  // Eighty columns of wide characters in a text area of 75: 37 of them, then a blank for
  // the half of the 38th that would not fit, then the scroll bar.
  const auto start = TmuxPane::Find(chinese, "一二三");
  ASSERT_TRUE(start);
  EXPECT_EQ(TmuxPane::CharAt(chinese, start->first + 72, start->second), "七");
  EXPECT_EQ(TmuxPane::CharAt(chinese, start->first + 73, start->second), "七");
  EXPECT_EQ(TmuxPane::CharAt(chinese, start->first + 74, start->second), " ");
  EXPECT_EQ(TmuxPane::CharAt(chinese, start->first + 75, start->second), "\u2591") << "the scroll bar's track";
  // A click on the link back, in its columns.
  const auto back = TmuxPane::Find(chinese, "Contents");
  ASSERT_TRUE(back);
  pane.Click(back->first + 3, back->second);
  pane.WaitForText("Help: Contents");
  CloseAndExpectNormalEnd();
}

TEST_F(Utf8HelpTest, CopiedTextReachesTheClipboardAsUtf8) {
  pane.WriteFile("QXHELP.TMP", "中文\r\n");
  pane.Start();
  pane.WaitForText("Help: 中文");
  pane.Keys({"y"});
  pane.WaitForText("Select text to copy to the Clipboard:");
  pane.Keys({"Enter"});
  const std::string expected = "这是一个中文行：每个汉字占两列。\n" + [] {
    std::string s;
    for (int i = 0; i < 4; ++i) s += "一二三四五六七八九十";
    return s;
  }() + "\n返回 Contents。";
  std::optional<std::string> buffer;
  for (int i = 0; i < 200 && (buffer = pane.PasteBuffer()) != expected; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(buffer, expected);
  CloseAndExpectNormalEnd();
}

TEST_F(Utf8HelpTest, ALocaleThatIsNotUtf8ShowsQuestionMarks) {
  pane.Start({.environment = {"LC_ALL=C"}});
  const Screen first = pane.WaitForText("Ce fichier d'aide est ?crit en UTF-8");
  EXPECT_TRUE(Shows(first, "Caf?")) << TmuxPane::Joined(first);
  EXPECT_FALSE(Shows(first, "é") || Shows(first, "中")) << TmuxPane::Joined(first);
  CloseAndExpectNormalEnd();
}

}  // namespace
}  // namespace qx::e2e
