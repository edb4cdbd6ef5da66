/*
 * Scripts keys, mouse events, pauses, checkpoints and resizes on a virtual terminal and checks
 * what a program reading from it would see. The scripting calls chain and queue steps on the
 * script's own clock. Poll hands out a step once its time has come, while Next moves the clock
 * forward to the next event and runs the checkpoints that stand before it. The last test covers
 * the output side: a presented frame is read back as rows, text and positions.
 */
#include "platform/term/virtual_terminal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qx::term {
namespace {

// ScriptDone is asked before each Next because Next throws ScriptExhausted once the script is
// over. Pauses cost no real waiting, since Next moves the clock itself.
std::vector<InputEvent> Drain(VirtualTerminal& vt) {
  std::vector<InputEvent> events;
  while (!vt.ScriptDone()) events.push_back(vt.Next());
  return events;
}

TEST(VirtualTerminalTest, KeysAsTheTerminalReportsThem) {
  struct Case {
    const char* what;
    std::function<void(VirtualTerminal&)> script;
    // The fields are code, ch and shift. A small 'a' carries the capital's code 65 beside its
    // character 97, and 'Q' reports Shift although the script doesn't ask for it.
    KeyEvent expected;
  } cases[] = {
      {"small letter", [](VirtualTerminal& v) { v.Char('a'); }, {65, 97, 0}},
      {"capital", [](VirtualTerminal& v) { v.Char('Q'); }, {81, 81, shift::Shift}},
      {"digit", [](VirtualTerminal& v) { v.Char('7'); }, {55, 55, 0}},
      {"punctuation has no key code", [](VirtualTerminal& v) { v.Char('%'); }, {0, 37, 0}},
      {"code-page byte", [](VirtualTerminal& v) { v.Char(0x84); }, {0, 0x84, 0}},
      {"Enter types CR", [](VirtualTerminal& v) { v.Key(key::Enter); }, {13, 13, 0}},
      {"Esc", [](VirtualTerminal& v) { v.Key(key::Escape); }, {27, 27, 0}},
      {"Backspace", [](VirtualTerminal& v) { v.Key(key::Backspace); }, {8, 8, 0}},
      {"Page Down types nothing", [](VirtualTerminal& v) { v.Key(key::PageDown); }, {34, 0, 0}},
      {"Shift+Tab", [](VirtualTerminal& v) { v.Key(key::Tab, shift::Shift); }, {9, 9, shift::Shift}},
      {"Ctrl+Home", [](VirtualTerminal& v) { v.Key(key::Home, shift::Ctrl); }, {36, 0, shift::Ctrl}},
      {"Alt+letter", [](VirtualTerminal& v) { v.Alt('I'); }, {73, 0, shift::Alt}},
      {"Alt+small letter", [](VirtualTerminal& v) { v.Alt('h'); }, {72, 0, shift::Alt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualTerminal vt;
    c.script(vt);
    const auto events = Drain(vt);
    ASSERT_EQ(events.size(), 1u);
    // get_if gives null for another kind of event, so a wrong kind fails the next assertion
    // instead of throwing.
    const KeyEvent* k = std::get_if<KeyEvent>(&events[0]);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->code, c.expected.code);
    EXPECT_EQ(k->ch, c.expected.ch);
    EXPECT_EQ(k->shift, c.expected.shift);
  }
}

TEST(VirtualTerminalTest, StepsArriveOnTheScriptsClock) {
  VirtualTerminal vt;
  const std::uint64_t start = vt.NowMs();
  bool checked = false;
  // With the pauses added up, 'a' is due at start, 'b' at start + 500 and 'c' at start + 2000.
  vt.Char('a').Pause(500).Checkpoint([&] { checked = true; }).Char('b').Pause(1500).Char('c');
  // What has arrived by now: the first key only.
  const auto a = vt.Poll();
  ASSERT_TRUE(a);
  EXPECT_EQ(std::get<KeyEvent>(*a).ch, 'a');
  EXPECT_EQ(std::get<KeyEvent>(*a).timeMs, start);
  EXPECT_FALSE(vt.Poll()) << "the rest arrives later";
  EXPECT_FALSE(checked);
  // Waiting takes the next step whenever it arrives, and the clock shows when.
  const auto b = std::get<KeyEvent>(vt.Next());
  EXPECT_TRUE(checked);
  EXPECT_EQ(b.ch, 'b');
  EXPECT_EQ(b.timeMs, start + 500);
  EXPECT_EQ(vt.NowMs(), start + 500);
  // Time passes while the program works only at the pace the test sets.
  vt.SetClockStep(600);
  // Each NowMs adds the step of 600 before it answers, and Poll adds nothing: from 500 the clock
  // goes to 1100, 1700 and 2300, which is the first value past the 2000 at which 'c' is due.
  EXPECT_FALSE(vt.Poll());
  EXPECT_EQ(vt.NowMs(), start + 1100);
  EXPECT_FALSE(vt.Poll());
  EXPECT_EQ(vt.NowMs(), start + 1700);
  EXPECT_EQ(vt.NowMs(), start + 2300);
  const auto c = vt.Poll();
  ASSERT_TRUE(c);
  // The event carries the time it was due, not the 2300 at which it was polled.
  EXPECT_EQ(std::get<KeyEvent>(*c).timeMs, start + 2000);
  EXPECT_FALSE(vt.Poll()) << "the script has ended";
}

TEST(VirtualTerminalTest, TypeGivesOneCharacterKeyPerByte) {
  VirtualTerminal vt;
  vt.Type("Ab1");
  const auto events = Drain(vt);
  ASSERT_EQ(events.size(), 3u);
  const int chars[] = {'A', 'b', '1'};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(std::get<KeyEvent>(events[i]).ch, chars[i]);
}

TEST(VirtualTerminalTest, MouseStepsAndTheirTiming) {
  VirtualTerminal vt;
  vt.Click(3, 4).Click(3, 4).DoubleClick(5, 6).Drag(1, 2, 7, 8).Wheel(9, 1, false);
  const auto events = Drain(vt);
  using Kind = MouseEvent::Kind;
  // By index, 0 to 3 are the two clicks, 4 to 7 the double click, 8 to 10 the drag and 11 the
  // wheel.
  const Kind kinds[] = {Kind::Press, Kind::Release, Kind::Press, Kind::Release,
                        Kind::Press, Kind::Release, Kind::Press, Kind::Release,
                        Kind::Press, Kind::Drag,    Kind::Release, Kind::WheelDown};
  // The sizes must match before the loop uses one index for both arrays.
  ASSERT_EQ(events.size(), std::size(kinds));
  std::vector<MouseEvent> m;
  for (size_t i = 0; i < events.size(); ++i) {
    m.push_back(std::get<MouseEvent>(events[i]));
    EXPECT_EQ(m[i].kind, kinds[i]) << i;
    EXPECT_EQ(m[i].clicks, 1) << "backends leave double clicks to the runtime";
  }
  EXPECT_EQ(m[0].x, 3);
  EXPECT_EQ(m[0].y, 4);
  // Two separate clicks on one cell are too far apart to pair; a double click's presses
  // are within the double-click time.
  EXPECT_GT(m[2].timeMs - m[0].timeMs, 500u);
  EXPECT_LE(m[6].timeMs - m[4].timeMs, 500u);
  EXPECT_EQ(m[6].x, 5);
  // The single Drag event already reports the end point (7, 8), and the release follows at the
  // same place.
  EXPECT_EQ(m[9].x, 7);
  EXPECT_EQ(m[9].y, 8);
  EXPECT_EQ(m[10].x, 7);
  EXPECT_EQ(m[11].x, 9);
}

TEST(VirtualTerminalTest, CheckpointsRunInOrderInsideNextAndTheEndThrows) {
  VirtualTerminal vt(20, 5);
  std::vector<int> seen;
  vt.Checkpoint([&] { seen.push_back(1); }).Char('x').Checkpoint([&] { seen.push_back(2); }).Resize(30, 7);
  EXPECT_TRUE(std::holds_alternative<KeyEvent>(vt.Next()));
  // The second checkpoint stands right behind the key but has to wait for the following Next.
  EXPECT_EQ(seen, std::vector<int>{1});
  // A queued Resize changes nothing until its event is taken, so the width is still 20.
  EXPECT_EQ(vt.Width(), 20);
  EXPECT_TRUE(std::holds_alternative<ResizeEvent>(vt.Next()));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(vt.Width(), 30);
  EXPECT_EQ(vt.Height(), 7);
  EXPECT_TRUE(vt.ScriptDone());
  EXPECT_THROW(vt.Next(), ScriptExhausted);
}

TEST(VirtualTerminalTest, ScreenQueries) {
  VirtualTerminal vt(6, 3);
  screen::ScreenBuffer frame(6, 3, screen::Cell{.ch = '.', .attr = screen::MakeAttr(7, 0)});
  // Columns 2 to 4 of row 1 are overwritten, which gives "..abc.".
  for (int x = 0; x < 3; ++x) frame.At(2 + x, 1).ch = static_cast<std::uint8_t>("abc"[x]);
  vt.Present(frame);
  EXPECT_EQ(vt.Presents(), 1);
  EXPECT_EQ(vt.Row(1), "..abc.");
  EXPECT_EQ(vt.Text(), "......\n..abc.\n......");
  ASSERT_TRUE(vt.Find("bc"));
  // Points are zero-based with x first: 'b' is in column 3 of row 1.
  EXPECT_EQ(*vt.Find("bc"), (screen::Point{3, 1}));
  EXPECT_FALSE(vt.Find("cb"));
  vt.SetClipboard("copied", lang::Encoding::CodePage437);
  EXPECT_EQ(vt.Clipboard(), "copied");
  // Presenting a frame leaves the snapshot unset; it has to be given separately.
  EXPECT_FALSE(vt.Snapshot());
  vt.SetSnapshot(frame);
  ASSERT_TRUE(vt.Snapshot());
  EXPECT_EQ(vt.Snapshot()->RowText(1), "..abc.");
}

}  // namespace
}  // namespace qx::term
