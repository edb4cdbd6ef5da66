#pragma once
// A journey: the built program in its own tmux pane, with the files it needs in a scratch
// directory, driven by keys and clicks and judged by the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/tmux_driver.h"
#include "support/help_file_text.h"

namespace qx::e2e {

using support::HelpFile;
using support::Link;

class E2eTest : public ::testing::Test {
 protected:
  using Screen = std::vector<std::string>;
  using Lines = std::vector<std::string>;

  // The link marks as the terminal shows them.
  static std::string Shown(const std::string& name) { return "\u25c4" + name + "\u25ba"; }

  static bool Shows(const Screen& screen, std::string_view text) { return TmuxPane::Shows(screen, text); }
  // The first row from `from` on that shows the text, -1 when none does.
  static int RowOf(const Screen& screen, std::string_view text, int from = 0) {
    for (int y = from; y < static_cast<int>(screen.size()); ++y)
      if (screen[static_cast<std::size_t>(y)].find(text) != std::string::npos) return y;
    return -1;
  }

  // Ends the program with Esc and expects the normal end.
  void CloseAndExpectNormalEnd() {
    pane.Keys({"Escape"});
    EXPECT_EQ(pane.WaitForExit(), 0);
  }

  TmuxPane pane;
};

}  // namespace qx::e2e
