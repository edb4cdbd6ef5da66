/*
 * Feeds curses mouse states to a MouseDecoder and checks the events that come back. Each table of
 * reports runs in order through one decoder, so what an earlier report pressed decides whether a
 * later motion counts as a drag. Expected events are written with time 0, and Play puts in the
 * real one before comparing.
 */
#include "platform/term/ncurses/mouse_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/term/event_compare.h"

namespace qx::term::ncurses {
namespace {

using Kind = MouseEvent::Kind;

struct Report {
  mmask_t state;
  int x, y;
  std::vector<MouseEvent> expected;
};

// Report i carries time 100 + 7 * i, so the third has 114, and each event decoded from it must
// bear that time.
void Play(const std::vector<Report>& reports) {
  MouseDecoder decoder;
  std::uint64_t t = 100;
  for (size_t i = 0; i < reports.size(); ++i) {
    const Report& r = reports[i];
    std::vector<MouseEvent> expected = r.expected;
    for (MouseEvent& e : expected) e.timeMs = t;
    EXPECT_EQ(decoder.Decode(r.state, r.x, r.y, t), expected) << "report " << i;
    t += 7;
  }
}

MouseEvent Ev(Kind kind, int button, int x, int y, int shift = 0) {
  return MouseEvent{kind, button, x, y, shift, 0};
}

TEST(MouseDecoder, PressDragRelease) {
  Play({
      {REPORT_MOUSE_POSITION, 1, 1, {}},  // motion with no button: nothing
      {BUTTON1_PRESSED, 10, 5, {Ev(Kind::Press, 1, 10, 5)}},
      {REPORT_MOUSE_POSITION, 11, 5, {Ev(Kind::Drag, 1, 11, 5)}},
      {REPORT_MOUSE_POSITION, 12, 6, {Ev(Kind::Drag, 1, 12, 6)}},
      {BUTTON1_RELEASED, 12, 6, {Ev(Kind::Release, 1, 12, 6)}},
      {REPORT_MOUSE_POSITION, 13, 6, {}},
  });
}

// Curses button 3 comes out as 2 and button 2 as 4, while wheel events carry button 0. A click
// gives press and release from one report, so the motion after it is no drag.
TEST(MouseDecoder, ButtonsWheelAndShiftState) {
  Play({
      {BUTTON3_PRESSED, 0, 0, {Ev(Kind::Press, 2, 0, 0)}},
      {REPORT_MOUSE_POSITION, 1, 0, {Ev(Kind::Drag, 2, 1, 0)}},
      {BUTTON3_RELEASED, 1, 0, {Ev(Kind::Release, 2, 1, 0)}},
      {BUTTON2_PRESSED, 3, 4, {Ev(Kind::Press, 4, 3, 4)}},
      {BUTTON2_RELEASED, 3, 4, {Ev(Kind::Release, 4, 3, 4)}},
      {BUTTON4_PRESSED, 7, 8, {Ev(Kind::WheelUp, 0, 7, 8)}},
      {BUTTON5_PRESSED, 7, 8, {Ev(Kind::WheelDown, 0, 7, 8)}},
      {BUTTON1_PRESSED | BUTTON_SHIFT, 2, 2, {Ev(Kind::Press, 1, 2, 2, shift::Shift)}},
      {BUTTON1_RELEASED | BUTTON_CTRL | BUTTON_ALT, 2, 2,
       {Ev(Kind::Release, 1, 2, 2, shift::Ctrl | shift::Alt)}},
      {BUTTON1_CLICKED, 79, 24, {Ev(Kind::Press, 1, 79, 24), Ev(Kind::Release, 1, 79, 24)}},
      {REPORT_MOUSE_POSITION, 78, 24, {}},
  });
}

// The wheel arrives as a button press too, but neither becomes the held button nor releases button
// 1.
TEST(MouseDecoder, HeldButtonAsksForMotion) {
  MouseDecoder decoder;
  EXPECT_EQ(decoder.Held(), 0);
  decoder.Decode(BUTTON1_PRESSED, 0, 0, 1);
  EXPECT_EQ(decoder.Held(), 1);
  decoder.Decode(BUTTON4_PRESSED, 0, 0, 2);
  EXPECT_EQ(decoder.Held(), 1);
  decoder.Decode(BUTTON1_RELEASED, 0, 0, 3);
  EXPECT_EQ(decoder.Held(), 0);
}

}  // namespace
}  // namespace qx::term::ncurses
