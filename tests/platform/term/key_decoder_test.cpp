#include "platform/term/ncurses/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/term/event_compare.h"

namespace qx::term {
namespace ncurses {
namespace {

using std::nullopt;
constexpr int S = shift::Shift, C = shift::Ctrl, A = shift::Alt;

std::u32string Wide(std::string_view bytes) {
  std::u32string out;
  for (char c : bytes) out += static_cast<char32_t>(static_cast<unsigned char>(c));
  return out;
}

// As the backend reads: one character, or an Esc and then as much as belongs to it.
// Returns the event and how many bytes were taken.
std::pair<std::optional<KeyEvent>, size_t> ReadKey(std::string_view stream) {
  const std::u32string all = Wide(stream);
  if (all.empty()) return {nullopt, 0};
  if (all[0] != 27) return {DecodeChar(all[0]), 1};
  std::u32string rest;
  size_t i = 1;
  while (EscapeWantsMore(rest) && i < all.size()) rest += all[i++];
  return {DecodeAfterEscape(rest), i};
}

std::string Printable(std::string_view s) {
  std::string out;
  for (char c : s) out += c == '\033' ? std::string("ESC") : std::string(1, c);
  return out;
}

TEST(KeyDecoder, EscapeSequencesFromDifferentTerminals) {
  const struct {
    std::string raw;
    std::optional<KeyEvent> key;
  } cases[] = {
      // Home and End, as xterm, tmux, rxvt and the Linux console send them
      {"\033[1~", KeyEvent{key::Home, 0, 0}},   {"\033[4~", KeyEvent{key::End, 0, 0}},
      {"\033[H", KeyEvent{key::Home, 0, 0}},    {"\033[F", KeyEvent{key::End, 0, 0}},
      {"\033OH", KeyEvent{key::Home, 0, 0}},    {"\033OF", KeyEvent{key::End, 0, 0}},
      {"\033[7~", KeyEvent{key::Home, 0, 0}},   {"\033[8~", KeyEvent{key::End, 0, 0}},
      // Ctrl+Home and Ctrl+End
      {"\033[1;5H", KeyEvent{key::Home, 0, C}}, {"\033[1;5F", KeyEvent{key::End, 0, C}},
      {"\033[7^", KeyEvent{key::Home, 0, C}},   {"\033[8^", KeyEvent{key::End, 0, C}},
      {"\033[1;5~", KeyEvent{key::Home, 0, C}},
      // Shift+Tab: xterm's back-tab and the Linux console's ESC Tab
      {"\033[Z", KeyEvent{key::Tab, 9, S}},     {"\033\t", KeyEvent{key::Tab, 9, S}},
      // pages, insert, delete
      {"\033[5~", KeyEvent{key::PageUp, 0, 0}}, {"\033[6~", KeyEvent{key::PageDown, 0, 0}},
      {"\033[2~", KeyEvent{key::Insert, 0, 0}}, {"\033[3~", KeyEvent{key::Delete, 0, 0}},
      {"\033[5;5~", KeyEvent{key::PageUp, 0, C}},
      // cursor keys in normal and application mode, with modifiers
      {"\033OA", KeyEvent{key::Up, 0, 0}},      {"\033OB", KeyEvent{key::Down, 0, 0}},
      {"\033OC", KeyEvent{key::Right, 0, 0}},   {"\033OD", KeyEvent{key::Left, 0, 0}},
      {"\033[A", KeyEvent{key::Up, 0, 0}},      {"\033[B", KeyEvent{key::Down, 0, 0}},
      {"\033[C", KeyEvent{key::Right, 0, 0}},   {"\033[D", KeyEvent{key::Left, 0, 0}},
      {"\033[1;2A", KeyEvent{key::Up, 0, S}},   {"\033[1;3D", KeyEvent{key::Left, 0, A}},
      {"\033[1;6C", KeyEvent{key::Right, 0, S | C}},
      // function keys
      {"\033OP", KeyEvent{key::F1, 0, 0}},      {"\033OS", KeyEvent{key::F1 + 3, 0, 0}},
      {"\033[[A", KeyEvent{key::F1, 0, 0}},     {"\033[[E", KeyEvent{key::F1 + 4, 0, 0}},
      {"\033[15~", KeyEvent{key::F1 + 4, 0, 0}}, {"\033[17~", KeyEvent{key::F1 + 5, 0, 0}},
      {"\033[24~", KeyEvent{key::F1 + 11, 0, 0}}, {"\033[24;2~", KeyEvent{key::F1 + 11, 0, S}},
      // the numeric keypad in application mode types what its keys show
      {"\033Ok", KeyEvent{0, '+', 0}},          {"\033Om", KeyEvent{0, '-', 0}},
      {"\033Oj", KeyEvent{0, '*', 0}},          {"\033Oo", KeyEvent{0, '/', 0}},
      {"\033Op", KeyEvent{'0', '0', 0}},        {"\033Oy", KeyEvent{'9', '9', 0}},
      {"\033OM", KeyEvent{key::Enter, 13, 0}},  {"\033OX", KeyEvent{0, '=', 0}},
      // what no key sends, or we do not know
      {"\033[99~", nullopt},                    {"\033[1;5X", nullopt},
      {"\033[M", nullopt},                      {"\033[5A", nullopt},
      {"\033[1;x", nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadKey(c.raw), std::make_pair(c.key, c.raw.size())) << Printable(c.raw);
    // curses hands the same sequences bound to a key code: the same key.
    EXPECT_EQ(DecodeSequence(c.raw), c.key) << Printable(c.raw);
  }
}

TEST(KeyDecoder, EscAgainstAltKey) {
  const struct {
    std::string raw;
    std::optional<KeyEvent> key;
  } cases[] = {
      {"\033", KeyEvent{key::Escape, 27, 0}},
      {"\033x", KeyEvent{'X', 0, A}},
      {"\033X", KeyEvent{'X', 0, A | S}},
      {"\0337", KeyEvent{'7', 0, A}},
      {"\033O", KeyEvent{'O', 0, A | S}},   // Alt+Shift+O, not the start of a sequence
      {"\033\r", KeyEvent{key::Enter, 0, A}},
      {"\033\x02", KeyEvent{'B', 0, A | C}},
      {"\033\033", KeyEvent{key::Escape, 27, 0}},
      {"\033\033[A", KeyEvent{key::Up, 0, A}},  // Alt+Up where Alt prefixes an Esc
      {"\033[", nullopt},                       // Alt+[ has no key code
      {"\033%", nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadKey(c.raw), std::make_pair(c.key, c.raw.size())) << Printable(c.raw);
  }
}

TEST(KeyDecoder, SequenceEndsWhereItsKeyEnds) {
  // What follows in the same read is the next key, not part of this one.
  const struct {
    std::string raw;
    KeyEvent key;
    size_t taken;
  } cases[] = {
      {"\033[Ax", {key::Up, 0, 0}, 3},
      {"\033[1;5Hq", {key::Home, 0, C}, 6},
      {"\033[[Ab", {key::F1, 0, 0}, 4},
      {"\033OHz", {key::Home, 0, 0}, 3},
      {"\033ab", {'A', 0, A}, 2},
      {"\033\033[B\033", {key::Down, 0, A}, 4},
      {"\033[7$x", {key::Home, 0, S}, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadKey(c.raw), std::make_pair(std::optional<KeyEvent>(c.key), c.taken))
        << Printable(c.raw);
  }
  // A runaway sequence is cut off rather than read forever.
  const std::string runaway = "\033[" + std::string(40, '1');
  EXPECT_LT(ReadKey(runaway).second, runaway.size());
}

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

TEST(KeyDecoder, CursesFunctionKeys) {
  const struct {
    int code;
    std::string bound;
    std::optional<KeyEvent> key;
  } cases[] = {
      {KEY_UP, "", KeyEvent{key::Up, 0, 0}},         {KEY_DOWN, "", KeyEvent{key::Down, 0, 0}},
      {KEY_LEFT, "", KeyEvent{key::Left, 0, 0}},     {KEY_RIGHT, "", KeyEvent{key::Right, 0, 0}},
      {KEY_HOME, "", KeyEvent{key::Home, 0, 0}},     {KEY_END, "", KeyEvent{key::End, 0, 0}},
      {KEY_PPAGE, "", KeyEvent{key::PageUp, 0, 0}},  {KEY_NPAGE, "", KeyEvent{key::PageDown, 0, 0}},
      {KEY_IC, "", KeyEvent{key::Insert, 0, 0}},     {KEY_DC, "", KeyEvent{key::Delete, 0, 0}},
      {KEY_A1, "", KeyEvent{key::Home, 0, 0}},       {KEY_C3, "", KeyEvent{key::PageDown, 0, 0}},
      {KEY_BACKSPACE, "", KeyEvent{key::Backspace, 8, 0}},
      {KEY_ENTER, "", KeyEvent{key::Enter, 13, 0}},
      {KEY_BTAB, "", KeyEvent{key::Tab, 9, S}},
      {KEY_SLEFT, "", KeyEvent{key::Left, 0, S}},    {KEY_SR, "", KeyEvent{key::Up, 0, S}},
      {KEY_F(1), "", KeyEvent{key::F1, 0, 0}},       {KEY_F(12), "", KeyEvent{key::F1 + 11, 0, 0}},
      {KEY_F(13), "", KeyEvent{key::F1, 0, S}},      {KEY_F(26), "", KeyEvent{key::F1 + 1, 0, C}},
      {KEY_F(49), "", KeyEvent{key::F1, 0, A}},
      // extended keys have run-time codes (kHOM5 is 540 under one entry, 543 under
      // another): their bound sequence says what they are
      {540, "\033[1;5H", KeyEvent{key::Home, 0, C}}, {543, "\033[1;5F", KeyEvent{key::End, 0, C}},
      {0x3000, "\033[1~", KeyEvent{key::Home, 0, 0}},
      {560, "\033[1;3B", KeyEvent{key::Down, 0, A}},
      {KEY_SUSPEND, "", nullopt},                    {600, "", nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFunctionKey(c.code, c.bound), c.key) << c.code;
}

TEST(KeyDecoder, ConsoleShiftState) {
  // Bits of the console's state: 0 Shift, 1 AltGr, 2 Ctrl, 3 Alt, then left/right halves.
  const struct {
    int state, shift;
  } cases[] = {{0, 0}, {1, S}, {4, C}, {8, A}, {5, S | C}, {2, 0}, {0x10, 0}, {13, S | C | A}};
  for (const auto& c : cases) EXPECT_EQ(ShiftFromConsoleState(c.state), c.shift) << c.state;
}

TEST(KeyDecoder, EveryAlternateSequenceIsAKey) {
  for (std::string_view s : kAlternateSequences) {
    EXPECT_TRUE(DecodeSequence(s).has_value()) << Printable(s);
  }
}

}  // namespace
}  // namespace ncurses
}  // namespace qx::term
