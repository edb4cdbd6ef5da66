#include "platform/term/ncurses/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/term/event_compare.h"

namespace qx::term {
namespace ncurses {
namespace {

using std::nullopt;
constexpr int S = shift::Shift, C = shift::Ctrl, A = shift::Alt;

TEST(KeyDecoder, TypedCharacters) {
  const struct {
    char32_t c;
    std::optional<KeyEvent> key;
  } cases[] = {
      {U'a', KeyEvent{'A', 'a', 0}},       {U'z', KeyEvent{'Z', 'z', 0}},
      {U'A', KeyEvent{'A', 'A', S}},       {U'5', KeyEvent{'5', '5', 0}},
      {U' ', KeyEvent{key::Space, 32, 0}}, {U'\r', KeyEvent{key::Enter, 13, 0}},
      {U'\n', KeyEvent{key::Enter, 13, 0}}, {U'\t', KeyEvent{key::Tab, 9, 0}},
      {8, KeyEvent{key::Backspace, 8, 0}}, {127, KeyEvent{key::Backspace, 8, 0}},
      {1, KeyEvent{'A', 0, C}},            {26, KeyEvent{'Z', 0, C}},
      {0, KeyEvent{key::Space, 0, C}},     {28, nullopt},
      // punctuation has no key code: '%' is not Left, '$' not Home, '.' not Delete
      {U'%', KeyEvent{0, '%', 0}},         {U'$', KeyEvent{0, '$', 0}},
      {U'.', KeyEvent{0, '.', 0}},         {U'&', KeyEvent{0, '&', 0}},
      // beyond ASCII a character comes as itself, and as its byte where the code page
      // has it
      {U'\u00E9', KeyEvent{0, 0x82, 0, 0, U'\u00E9'}}, {U'\u00FC', KeyEvent{0, 0x81, 0, 0, U'\u00FC'}},
      {U'\u00C4', KeyEvent{0, 0x8E, 0, 0, U'\u00C4'}}, {U'\u2591', KeyEvent{0, 0xB0, 0, 0, U'\u2591'}},
      {U'\u20AC', KeyEvent{0, 0, 0, 0, U'\u20AC'}},    {U'\u4E2D', KeyEvent{0, 0, 0, 0, U'\u4E2D'}},
      // glyphs of control bytes must not act as Enter, Esc, Tab or Backspace: no code,
      // no code page character
      {U'\u266A', KeyEvent{0, 0, 0, 0, U'\u266A'}},    {U'\u2190', KeyEvent{0, 0, 0, 0, U'\u2190'}},
      {U'\u25CB', KeyEvent{0, 0, 0, 0, U'\u25CB'}},    {U'\u25D8', KeyEvent{0, 0, 0, 0, U'\u25D8'}},
      {U'\u2302', KeyEvent{0, 0, 0, 0, U'\u2302'}},
      // what is no character to type: C1 controls, format characters, unassigned ones
      {0x85, nullopt},                                   {0x9B, nullopt},
      {U'\u200B', nullopt},                             {0x378, nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeChar(c.c), c.key) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(KeyDecoder, ConsoleShiftState) {
  // Bits of the console's state: 0 Shift, 1 AltGr, 2 Ctrl, 3 Alt, then left/right halves.
  const struct {
    int state, shift;
  } cases[] = {{0, 0}, {1, S}, {4, C}, {8, A}, {5, S | C}, {2, 0}, {0x10, 0}, {13, S | C | A}};
  for (const auto& c : cases) EXPECT_EQ(ShiftFromConsoleState(c.state), c.shift) << c.state;
}

}  // namespace
}  // namespace ncurses
}  // namespace qx::term
