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
      // characters of the code page arrive as its bytes
      {U'\u00E9', KeyEvent{0, 0x82, 0}},   {U'\u00FC', KeyEvent{0, 0x81, 0}},
      {U'\u00C4', KeyEvent{0, 0x8E, 0}},   {U'\u2591', KeyEvent{0, 0xB0, 0}},
      // no glyph in the code page: ignored
      {U'\u20AC', nullopt},                {U'\u4E2D', nullopt},
      // glyphs of control bytes must not act as Enter, Esc, Tab or Backspace
      {U'\u266A', nullopt},                {U'\u2190', nullopt},
      {U'\u25CB', nullopt},                {U'\u25D8', nullopt},
      {U'\u2302', nullopt},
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
