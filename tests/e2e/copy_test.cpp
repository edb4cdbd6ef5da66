// Copying from the help window in a real terminal: Y or Ctrl+Insert opens the Copy dialog
// on the topic's text, its caret carries the cursor, and OK sends the text (link marks
// removed) to the terminal's clipboard, read back from tmux's paste buffer.
#include <chrono>
#include <string>
#include <thread>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

class CopyTest : public E2eTest {
 protected:
  void SetUp() override {
    pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"See " + Link("Other") + " now.", "\tcaf\x82 au lait"}},
                                       {"Other", {"other text"}}}));
    pane.Start();
    pane.WaitForText("Help: Contents");
  }
  // Polls tmux's newest paste buffer until it holds the text.
  void WaitForBuffer(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + TmuxPane::kTimeout;
    std::optional<std::string> buffer;
    while ((buffer = pane.PasteBuffer()) != text && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(buffer, text);
  }
  void WaitForCursorOn(const std::string& character, const std::string& before) {
    pane.WaitFor(
        [&](const Screen& s) {
          const auto [x, y] = pane.Cursor();
          std::string left;
          for (int i = static_cast<int>(before.size()); i > 0; --i) left += TmuxPane::CharAt(s, x - i, y);
          return TmuxPane::CharAt(s, x, y) == character && left == before;
        },
        "the cursor on '" + character + "' after \"" + before + "\"");
  }
};

TEST_F(CopyTest, YCopiesTheTopicCtrlInsertASelection) {
  pane.Keys({"y"});
  pane.WaitFor([](const Screen& s) { return Shows(s, " Copy ") && Shows(s, "Select text to copy to the Clipboard:"); },
               "the Copy dialog");
  WaitForCursorOn("S", "");
  pane.Keys({"Enter"});
  WaitForBuffer("See Other now.\n   caf\u00e9 au lait");
  pane.WaitFor([](const Screen& s) { return !Shows(s, "Select text to copy"); }, "the dialog closed");

  pane.Keys({"C-IC"});
  pane.WaitForText("Select text to copy to the Clipboard:");
  pane.Keys({"S-Right", "S-Right", "S-Right"});
  WaitForCursorOn(" ", "See");
  pane.Keys({"Enter"});
  WaitForBuffer("See");
  pane.WaitFor([](const Screen& s) { return !Shows(s, "Select text to copy") && Shows(s, "Help: Contents"); },
               "the help window again");
  CloseAndExpectNormalEnd();
}

}  // namespace
}  // namespace qx::e2e
