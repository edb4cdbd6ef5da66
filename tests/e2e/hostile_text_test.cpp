// Help files whose bytes would act on a terminal: escape sequences, C1 bytes, bell, shift
// out, NUL and binary garbage, in topic text and in the topic's name (the window title).
// Every byte must be drawn as its glyph: the caller's text stays on screen around the
// window, the pane keeps its title and the alternate screen, and the keys still work.
#include <random>
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

std::string CallerRow(int row) { return "caller row " + std::to_string(row) + " stays"; }

std::string Garbage() {
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < 600) {
    const char c = static_cast<char>(random() & 0xFF);
    if (c != '\r' && c != '\n') bytes += c;
  }
  return bytes;
}

struct Hostile {
  const char* what;
  std::string name;   // handed over, so that it is the title
  std::string text;   // the topic's first line
  std::string glyphs; // part of what the screen must show for it
};

class HostileTextTest : public E2eTest {};

TEST_F(HostileTextTest, BytesAreDrawnAndNeverActOnTheTerminal) {
  const Hostile cases[] = {
      {"clear screen, home, title, colour, leave the alternate screen in the text", "Contents",
       "A\x1b[2J\x1b[HB\x1b]2;owned\x07" "C\x1b[31mD\x1b[?1049lE\x1b" "cF",
       "A\u2190[2J\u2190[HB\u2190]2;owned\u2022C\u2190[31mD\u2190[?1049lE\u2190cF"},
      {"escape sequences as the topic's name", "\x1b[2J\x1b]2;owned\x07", "named by escapes",
       "Help: \u2190[2J\u2190]2;owned\u2022"},
      {"bell, shift out, C1 introducers, DEL", "Contents", "bell\x07so\x0e" "c1\x9b" "2J\x9d" "0;x\x07" "del\x7f",
       "bell\u2022so\u266bc1\u00a22J\u00a50;x\u2022del\u2302"},
      {"NUL bytes", std::string("Nul\0Name", 8), std::string("a\0b\0c", 5), "a b c"},
      {"binary garbage", "Contents", Garbage(), ""},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    TmuxPane terminal;
    terminal.WriteFile("QX.HLP", HelpFile({{"Contents", {c.text, "end of topic"}}, {c.name, {c.text, "end of topic"}}}));
    terminal.WriteFile("QXHELP.TMP", c.name + "\r\n");
    std::string caller;
    for (int row = 0; row < 24; ++row) caller += CallerRow(row) + "\n";
    terminal.Start({.callerScreen = caller});
    const Screen open = terminal.WaitForText("end of topic");
    for (int row : {0, 1, 22, 23}) EXPECT_EQ(open[static_cast<std::size_t>(row)], CallerRow(row));
    for (int row = 2; row < 22; ++row)
      EXPECT_EQ(open[static_cast<std::size_t>(row)].substr(0, 1), "c") << "row " << row;
    if (!c.glyphs.empty()) {
      EXPECT_TRUE(Shows(open, c.glyphs)) << TmuxPane::Joined(open);
    }
    EXPECT_NE(terminal.Query("#{pane_title}"), "owned");
    EXPECT_EQ(terminal.Query("#{alternate_on}"), "1");
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_NE(terminal.Query("#{pane_title}"), "owned");
  }
}

}  // namespace
}  // namespace qx::e2e
