#include "platform/term/ncurses/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/event_compare.h"

namespace qx::term::ncurses {
namespace {

using Events = std::vector<InputEvent>;
using Kind = MouseEvent::Kind;
constexpr int S = shift::Shift, C = shift::Ctrl, A = shift::Alt;
constexpr std::uint64_t kStart = 1000;

std::string Printable(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 27) out += "ESC";
    else if (b < 0x20 || b >= 0x7F) out += "\\x" + std::to_string(b);
    else out += c;
  }
  return out;
}

// Bytes in one read and nothing after them, as the backend decodes them.
Events ReadAll(InputDecoder& decoder, std::string_view bytes, std::uint64_t at = kStart) {
  Events events = decoder.Feed(bytes, at);
  if (const auto due = decoder.Deadline()) {
    const Events late = decoder.Expire(*due);
    events.insert(events.end(), late.begin(), late.end());
  }
  return events;
}

Events ReadAll(std::string_view bytes) {
  InputDecoder decoder;
  return ReadAll(decoder, bytes);
}

KeyEvent Key(int code, int ch = 0, int shift = 0, char32_t unicode = 0) {
  return KeyEvent{code, ch, shift, 0, unicode};
}
MouseEvent Mouse(Kind kind, int button, int x, int y, int shift = 0) {
  return MouseEvent{kind, button, x, y, shift, kStart};
}

struct Case {
  std::string raw;
  Events events;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.raw), c.events) << Printable(c.raw);
}

TEST(InputDecoder, EscapeSequencesFromDifferentTerminals) {
  ExpectAll({
      // Home and End, as xterm, tmux, rxvt and the Linux console send them
      {"\033[1~", {Key(key::Home)}},   {"\033[4~", {Key(key::End)}},
      {"\033[H", {Key(key::Home)}},    {"\033[F", {Key(key::End)}},
      {"\033OH", {Key(key::Home)}},    {"\033OF", {Key(key::End)}},
      {"\033[7~", {Key(key::Home)}},   {"\033[8~", {Key(key::End)}},
      // Ctrl+Home and Ctrl+End
      {"\033[1;5H", {Key(key::Home, 0, C)}}, {"\033[1;5F", {Key(key::End, 0, C)}},
      {"\033[7^", {Key(key::Home, 0, C)}},   {"\033[8^", {Key(key::End, 0, C)}},
      {"\033[1;5~", {Key(key::Home, 0, C)}},
      // Shift+Tab: xterm's back-tab and the Linux console's ESC Tab
      {"\033[Z", {Key(key::Tab, 9, S)}},     {"\033\t", {Key(key::Tab, 9, S)}},
      // pages, insert, delete
      {"\033[5~", {Key(key::PageUp)}}, {"\033[6~", {Key(key::PageDown)}},
      {"\033[2~", {Key(key::Insert)}}, {"\033[3~", {Key(key::Delete)}},
      {"\033[5;5~", {Key(key::PageUp, 0, C)}},
      // cursor keys in normal and application mode, with modifiers
      {"\033OA", {Key(key::Up)}},      {"\033OB", {Key(key::Down)}},
      {"\033OC", {Key(key::Right)}},   {"\033OD", {Key(key::Left)}},
      {"\033[A", {Key(key::Up)}},      {"\033[B", {Key(key::Down)}},
      {"\033[C", {Key(key::Right)}},   {"\033[D", {Key(key::Left)}},
      {"\033[1;2A", {Key(key::Up, 0, S)}}, {"\033[1;3D", {Key(key::Left, 0, A)}},
      {"\033[1;6C", {Key(key::Right, 0, S | C)}}, {"\033O5C", {Key(key::Right, 0, C)}},
      // function keys
      {"\033OP", {Key(key::F1)}},      {"\033OS", {Key(key::F1 + 3)}},
      {"\033[[A", {Key(key::F1)}},     {"\033[[E", {Key(key::F1 + 4)}},
      {"\033[15~", {Key(key::F1 + 4)}}, {"\033[17~", {Key(key::F1 + 5)}},
      {"\033[24~", {Key(key::F1 + 11)}}, {"\033[24;2~", {Key(key::F1 + 11, 0, S)}},
      // the numeric keypad in application mode types what its keys show
      {"\033Ok", {Key(0, '+')}},       {"\033Om", {Key(0, '-')}},
      {"\033Oj", {Key(0, '*')}},       {"\033Oo", {Key(0, '/')}},
      {"\033Op", {Key('0', '0')}},     {"\033Oy", {Key('9', '9')}},
      {"\033OM", {Key(key::Enter, 13)}}, {"\033OX", {Key(0, '=')}},
      // what no key sends, or we do not know: taken whole, and nothing
      {"\033[99~", {}}, {"\033[1;5X", {}}, {"\033[5A", {}}, {"\033[1;x", {}},
      {"\033[?1;2c", {}}, {"\033[M", {}}, {"\033[<0;1M", {}},
  });
}

TEST(InputDecoder, EscAgainstAltKey) {
  ExpectAll({
      {"\033", {Key(key::Escape, 27)}},
      {"\033x", {Key('X', 0, A)}},
      {"\033X", {Key('X', 0, A | S)}},
      {"\0337", {Key('7', 0, A)}},
      {"\033O", {Key('O', 0, A | S)}},  // Alt+Shift+O, not the start of a sequence
      {"\033\r", {Key(key::Enter, 0, A)}},
      {"\033\x02", {Key('B', 0, A | C)}},
      {"\033\033", {Key(key::Escape, 27)}},
      {"\033\033[A", {Key(key::Up, 0, A)}},  // Alt+Up where Alt prefixes an Esc
      {"\033\033x", {Key('X', 0, A)}},
      {"\033\033\033x", {Key(key::Escape, 27), Key('X', 0, A)}},
      {"\033[", {}},                         // Alt+[ has no key code
      {"\033%", {}},
      {"\033\xC3\xA9", {}},                  // Alt and a character with no key code
  });
}

TEST(InputDecoder, EachKeyEndsWhereItsSequenceEnds) {
  // What follows in the same read is the next key, not part of this one.
  ExpectAll({
      {"\033[Ax", {Key(key::Up), Key('X', 'x')}},
      {"\033[1;5Hq", {Key(key::Home, 0, C), Key('Q', 'q')}},
      {"\033[[Ab", {Key(key::F1), Key('B', 'b')}},
      {"\033OHz", {Key(key::Home), Key('Z', 'z')}},
      {"\033ab", {Key('A', 0, A), Key('B', 'b')}},
      {"\033\033[B\033", {Key(key::Down, 0, A), Key(key::Escape, 27)}},
      {"\033[7$x", {Key(key::Home, 0, S), Key('X', 'x')}},
      {"\033[6~\033[6~\033[5~", {Key(key::PageDown), Key(key::PageDown), Key(key::PageUp)}},
      {"a\x03" "b", {Key('A', 'a'), Key('C', 0, C), Key('B', 'b')}},
      // a control byte cuts a sequence short and counts by itself
      {"\033[1\r", {Key(key::Enter, 13)}},
      {"\033O1\033[A", {Key(key::Up)}},
  });
}

TEST(InputDecoder, TypedCharactersInUtf8) {
  ExpectAll({
      {"a\r\x7f\t", {Key('A', 'a'), Key(key::Enter, 13), Key(key::Backspace, 8), Key(key::Tab, 9)}},
      // beyond ASCII as themselves, with the code page's byte where it has one
      {"\xC3\xA9\xE2\x82\xAC%", {Key(0, 0x82, 0, U'\u00E9'), Key(0, 0, 0, U'\u20AC'), Key(0, '%')}},
      {"\xE2\x96\x91", {Key(0, 0xB0, 0, U'\u2591')}},
      {"\xE4\xB8\xAD", {Key(0, 0, 0, U'\u4E2D')}},
      {"\xC2\x85q", {Key('Q', 'q')}},  // a C1 control is no character to type
      // malformed bytes are dropped one by one; what follows them is read
      {"\xFFq", {Key('Q', 'q')}},
      {"\xC0\x80q", {Key('Q', 'q')}},      // overlong
      {"\xED\xA0\x80q", {Key('Q', 'q')}},  // a surrogate
      {"\xC3q", {Key('Q', 'q')}},          // cut short
      {"\xC3", {}},
  });
}

TEST(InputDecoder, TypedCharactersInASingleByteLocale) {
  InputDecoder::HighBytes latin1{};
  for (int b = 0x80; b <= 0xFF; ++b) latin1[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(b);
  latin1[0xFF - 0x80] = 0;  // a byte the locale has no character for
  InputDecoder decoder(latin1);
  EXPECT_EQ(ReadAll(decoder, "\xE9\xC4z\xFF"), (Events{Key(0, 0x82, 0, U'\u00E9'), Key(0, 0x8E, 0, U'\u00C4'), Key('Z', 'z')}));
  EXPECT_EQ(ReadAll(decoder, "\033\xE9\033x"), (Events{Key('X', 0, A)}));
}

TEST(InputDecoder, MouseReportsInBothEncodings) {
  const auto x10 = [](int code, int x, int y) {
    return std::string("\033[M") + static_cast<char>(32 + code) + static_cast<char>(33 + x) +
           static_cast<char>(33 + y);
  };
  ExpectAll({
      // SGR: the cell from 1, any column
      {"\033[<0;17;9M", {Mouse(Kind::Press, 1, 16, 8)}},
      {"\033[<0;17;9m", {Mouse(Kind::Release, 1, 16, 8)}},
      {"\033[<0;500;300M", {Mouse(Kind::Press, 1, 499, 299)}},
      {"\033[<2;1;1M\033[<2;1;1m", {Mouse(Kind::Press, 2, 0, 0), Mouse(Kind::Release, 2, 0, 0)}},
      {"\033[<1;3;4M", {Mouse(Kind::Press, 4, 2, 3)}},
      {"\033[<0;5;3M\033[<32;6;3M\033[<32;7;4M\033[<0;7;4m",
       {Mouse(Kind::Press, 1, 4, 2), Mouse(Kind::Drag, 1, 5, 2), Mouse(Kind::Drag, 1, 6, 3),
        Mouse(Kind::Release, 1, 6, 3)}},
      {"\033[<64;10;10M\033[<65;10;10M", {Mouse(Kind::WheelUp, 0, 9, 9), Mouse(Kind::WheelDown, 0, 9, 9)}},
      {"\033[<4;1;1M", {Mouse(Kind::Press, 1, 0, 0, S)}},
      {"\033[<24;1;1m", {Mouse(Kind::Release, 1, 0, 0, A | C)}},
      // X10: the code and the cell offset by 32 and 33; a release says no button
      {x10(0, 4, 2) + x10(3, 4, 2), {Mouse(Kind::Press, 1, 4, 2), Mouse(Kind::Release, 1, 4, 2)}},
      {x10(2, 0, 0) + x10(34, 1, 0) + x10(3, 1, 0),
       {Mouse(Kind::Press, 2, 0, 0), Mouse(Kind::Drag, 2, 1, 0), Mouse(Kind::Release, 2, 1, 0)}},
      {x10(64, 7, 8) + x10(65, 7, 8), {Mouse(Kind::WheelUp, 0, 7, 8), Mouse(Kind::WheelDown, 0, 7, 8)}},
      {x10(0, 222, 222), {Mouse(Kind::Press, 1, 222, 222)}},
      // keys between reports stay keys
      {"\033[<0;1;1Mx\033[<0;1;1m", {Mouse(Kind::Press, 1, 0, 0), Key('X', 'x'), Mouse(Kind::Release, 1, 0, 0)}},
      {"\033\033[<0;1;1M", {Key(key::Escape, 27), Mouse(Kind::Press, 1, 0, 0)}},
      // what the runtime does not use, or that no terminal sends: nothing
      {"\033[<35;5;5M", {}},        // motion with no button
      {"\033[<66;5;5M", {}},        // the horizontal wheel
      {"\033[<128;5;5M", {}},       // extra buttons
      {"\033[<0;0;5M", {}},         {"\033[<0;5M", {}},
      {"\033[<0;5;5;5M", {}},       {"\033[<0;;5M", {}},
      {"\033[<0;99999999999999;5M", {}},
      {std::string("\033[M") + '\x10' + "!!", {}},
  });
}

// A double click whose four reports come in one read is four events, exactly as when
// each comes alone: the runtime sees the second press soon after the first.
TEST(InputDecoder, ReportsThatArriveTogetherAreEachTheirOwn) {
  const std::string sgr = "\033[<0;17;9M\033[<0;17;9m\033[<0;17;9M\033[<0;17;9m";
  std::string x10;
  for (int code : {0, 3, 0, 3}) x10 += std::string("\033[M") + static_cast<char>(32 + code) + "1)";
  const Events expected = {Mouse(Kind::Press, 1, 16, 8), Mouse(Kind::Release, 1, 16, 8),
                           Mouse(Kind::Press, 1, 16, 8), Mouse(Kind::Release, 1, 16, 8)};
  EXPECT_EQ(ReadAll(sgr), expected);
  EXPECT_EQ(ReadAll(x10), expected);
  // Split anywhere between two reads, they still are.
  for (std::size_t cut = 1; cut < sgr.size(); ++cut) {
    InputDecoder decoder;
    Events events = decoder.Feed(sgr.substr(0, cut), kStart);
    const Events rest = decoder.Feed(sgr.substr(cut), kStart);
    events.insert(events.end(), rest.begin(), rest.end());
    EXPECT_EQ(events, expected) << "cut at " << cut;
  }
}

// Bytes in pieces, each read some time after the one before; deadlines that pass in
// between are kept, as the backend keeps them.
struct Piece {
  std::uint64_t after;  // ms since the piece before
  std::string bytes;
};

Events ReadPieces(const std::vector<Piece>& pieces) {
  InputDecoder decoder;
  Events events;
  const auto add = [&](const Events& more) { events.insert(events.end(), more.begin(), more.end()); };
  std::uint64_t now = kStart;
  for (const Piece& p : pieces) {
    now += p.after;
    if (const auto due = decoder.Deadline(); due && *due <= now) add(decoder.Expire(*due));
    add(decoder.Feed(p.bytes, now));
  }
  if (const auto due = decoder.Deadline()) add(decoder.Expire(*due));
  return events;
}

TEST(InputDecoder, SequencesSplitBetweenReads) {
  const std::uint64_t soon = InputDecoder::kEscDelayMs / 2, late = InputDecoder::kEscDelayMs * 2;
  const auto at = [](int x, int y, Kind kind) {
    MouseEvent m = Mouse(kind, 1, x, y);
    m.timeMs = kStart + InputDecoder::kEscDelayMs * 2;
    return m;
  };
  const struct {
    const char* what;
    std::vector<Piece> pieces;
    Events events;
  } cases[] = {
      {"an Esc and its rest soon after", {{0, "\033"}, {soon, "[6~"}}, {Key(key::PageDown)}},
      {"a begun sequence waits longer than an Esc", {{0, "\033["}, {late, "6~"}}, {Key(key::PageDown)}},
      {"", {{0, "\033[1;5"}, {late, "H"}}, {Key(key::Home, 0, C)}},
      {"", {{0, "\033O5"}, {late, "C"}}, {Key(key::Right, 0, C)}},
      {"a mouse report cut after its parameters",
       {{0, "\033[<0;30;"}, {late, "4M\033[<0;30;4m"}},
       {at(29, 3, Kind::Press), at(29, 3, Kind::Release)}},
      {"", {{0, "\033[M "}, {late, "1)"}}, {at(16, 8, Kind::Press)}},
      {"a character cut between its bytes", {{0, "\xC3"}, {late, "\xA9"}}, {Key(0, 0x82, 0, U'\u00E9')}},
      // An Esc whose rest comes after the Esc delay has been the Esc key; the rest is
      // taken as what it is, and never typed.
      {"the rest of a sequence after its Esc was taken",
       {{0, "\033"}, {late, "[6~"}, {0, "x"}}, {Key(key::Escape, 27), Key('X', 'x')}},
      {"", {{0, "\033"}, {late, "[<0;30;4M"}}, {Key(key::Escape, 27)}},
      {"an Esc and then a key", {{0, "\033"}, {late, "x"}}, {Key(key::Escape, 27), Key('X', 'x')}},
      {"the rest waited for at most its time",
       {{0, "\033"}, {InputDecoder::kLateRestMs + 1, "["}},
       {Key(key::Escape, 27), Key(0, '[')}},
      {"a begun sequence whose rest never comes is dropped whole",
       {{0, "\033[<0;30;"}, {InputDecoder::kSequenceWaitMs + 1, "x"}}, {Key('X', 'x')}},
      {"", {{0, "\033[1;"}, {InputDecoder::kSequenceWaitMs + 1, "\033"}}, {Key(key::Escape, 27)}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPieces(c.pieces), c.events) << c.what << " " << Printable(c.pieces[0].bytes);
}

TEST(InputDecoder, ARunawaySequenceIsSkippedNotKept) {
  InputDecoder decoder;
  EXPECT_EQ(decoder.Feed("\033[" + std::string(40, '1'), kStart), Events{});
  EXPECT_EQ(decoder.Feed(std::string(100000, '2'), kStart), Events{});
  EXPECT_FALSE(decoder.Deadline()) << "nothing kept";
  EXPECT_EQ(decoder.Feed("3~y", kStart), Events{Key('Y', 'y')});
}

// A run of Escs as long as a paste is found without nesting once per Esc: each is the
// Esc key, but the last two, which are Alt+Esc, the Esc key too.
TEST(InputDecoder, ALongRunOfEscsIsThatManyEscKeys) {
  const Events events = ReadAll(std::string(1000000, '\033'));
  EXPECT_EQ(events, Events(999999, Key(key::Escape, 27)));
}

// At the end, the rest of what was read may still be on its way: until when to take it.
TEST(InputDecoder, RestDueAtTheEnd) {
  InputDecoder decoder;
  EXPECT_FALSE(decoder.RestDue(kStart));
  decoder.Feed("\033[<0;30;", kStart);
  EXPECT_EQ(decoder.RestDue(kStart + 10), kStart + InputDecoder::kSequenceWaitMs);
  decoder.Feed("4M", kStart + 20);
  EXPECT_FALSE(decoder.RestDue(kStart + 20));

  const std::uint64_t esc = kStart + 1000;
  decoder.Feed("\033", esc);
  EXPECT_EQ(decoder.RestDue(esc), esc + InputDecoder::kLateRestMs);
  EXPECT_EQ(decoder.Expire(esc + InputDecoder::kEscDelayMs), Events{Key(key::Escape, 27)});
  EXPECT_EQ(decoder.RestDue(esc + 30), esc + InputDecoder::kLateRestMs);
  EXPECT_EQ(decoder.Feed("[6~", esc + 40), Events{});
  EXPECT_FALSE(decoder.RestDue(esc + 40));
}

TEST(InputDecoder, HeldButtonAsksForMotion) {
  InputDecoder decoder;
  EXPECT_EQ(decoder.Held(), 0);
  decoder.Feed("\033[<2;1;1M", kStart);
  EXPECT_EQ(decoder.Held(), 2);
  decoder.Feed("\033[<64;1;1M", kStart);
  EXPECT_EQ(decoder.Held(), 2);
  decoder.Feed("\033[<2;1;1m", kStart);
  EXPECT_EQ(decoder.Held(), 0);
}

}  // namespace
}  // namespace qx::term::ncurses
