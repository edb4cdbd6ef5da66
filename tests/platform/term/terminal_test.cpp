// The real backend on a pseudo-terminal: what curses and our decoding make of the bytes
// terminals send, what reaches the terminal when a frame is shown, and how the terminal
// is given back on every way out.
#include "platform/term/ncurses/terminal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/lang/cp437.h"
#include "platform/term/ncurses/osc52.h"
#include "platform/term/pty_child.h"

namespace qx::term::ncurses {
namespace {

using testing::PtyChild;
using testing::Say;

std::string Describe(const InputEvent& e) {
  if (const auto* k = std::get_if<KeyEvent>(&e)) {
    return "key " + std::to_string(k->code) + " " + std::to_string(k->ch) + " " +
           std::to_string(k->shift) + (k->unicode != 0 ? " U+" + std::to_string(k->unicode) : "");
  }
  if (const auto* m = std::get_if<MouseEvent>(&e)) {
    return "mouse " + std::to_string(static_cast<int>(m->kind)) + " " + std::to_string(m->button) +
           " " + std::to_string(m->x) + " " + std::to_string(m->y) + " " + std::to_string(m->shift);
  }
  const auto& r = std::get<ResizeEvent>(e);
  return "resize " + std::to_string(r.width) + " " + std::to_string(r.height);
}

std::string Key(int code, int ch = 0, int shift = 0, char32_t unicode = 0) {
  return "key " + std::to_string(code) + " " + std::to_string(ch) + " " + std::to_string(shift) +
         (unicode != 0 ? " U+" + std::to_string(unicode) : "");
}
std::string Mouse(MouseEvent::Kind kind, int button, int x, int y) {
  return "mouse " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(button) + " " +
         std::to_string(x) + " " + std::to_string(y) + " 0";
}

// The child reports every event until Ctrl+C, then how it ended.
void EchoEvents(int report) {
  try {
    Terminal terminal;
    Say(report, "ready " + std::to_string(terminal.Width()) + "x" + std::to_string(terminal.Height()));
    for (;;) {
      const InputEvent e = terminal.Next();
      Say(report, Describe(e) + (std::holds_alternative<ResizeEvent>(e)
                                     ? " now " + std::to_string(terminal.Width()) + "x" +
                                           std::to_string(terminal.Height())
                                     : ""));
    }
  } catch (const Interrupted&) {
    Say(report, "interrupted");
  } catch (const std::exception& e) {
    Say(report, std::string("error ") + e.what());
  }
}

// The child looks for input without waiting: nothing at first, then, looking again and
// again, the key the parent types, timed on the terminal's clock.
void PollEvents(int report) {
  try {
    Terminal terminal;
    Say(report, terminal.Poll() ? "an event before any key" : "nothing yet");
    const std::uint64_t before = terminal.NowMs();
    std::optional<InputEvent> e;
    while (!(e = terminal.Poll())) {
    }
    const std::uint64_t after = terminal.NowMs();
    const auto* key = std::get_if<KeyEvent>(&*e);
    Say(report, Describe(*e) + (key && key->timeMs >= before && key->timeMs <= after ? " timed" : " untimed"));
    terminal.Next();
  } catch (const Interrupted&) {
    Say(report, "interrupted");
  } catch (const std::exception& e) {
    Say(report, std::string("error ") + e.what());
  }
}

struct Typed {
  std::string bytes;
  std::vector<std::string> events;
};

void ExpectEvents(const char* term, const std::vector<Typed>& cases) {
  PtyChild child({term}, EchoEvents);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "ready 80x25") << term;
  for (const Typed& t : cases) {
    child.Type(t.bytes);
    for (const std::string& expected : t.events) {
      EXPECT_EQ(child.Report(), expected) << term << ": bytes " << lang::Cp437ToUtf8(t.bytes);
    }
  }
  child.Type("\x03");
  EXPECT_EQ(child.Report(), "interrupted") << term;
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << term;
}

using K = MouseEvent::Kind;
constexpr int S = shift::Shift, C = shift::Ctrl, A = shift::Alt;

TEST(TerminalKeys, Xterm) {
  ExpectEvents("xterm-256color", {
      {"\033[1;5H", {Key(key::Home, 0, C)}},  // kHOM5 of the entry
      {"\033[1;5F", {Key(key::End, 0, C)}},
      {"\033OH", {Key(key::Home)}},
      {"\033[1~", {Key(key::Home)}},          // tmux's Home, unknown to the entry
      {"\033[4~", {Key(key::End)}},
      {"\033[H", {Key(key::Home)}},
      {"\033[Z", {Key(key::Tab, 9, S)}},
      {"\033[5~", {Key(key::PageUp)}},
      {"\033[6~", {Key(key::PageDown)}},
      {"\033OA\033[B", {Key(key::Up), Key(key::Down)}},
      {"\033", {Key(key::Escape, 27)}},
      {"\033x", {Key('X', 0, A)}},
      {"a\r\x7f\t", {Key('A', 'a'), Key(key::Enter, 13), Key(key::Backspace, 8), Key(key::Tab, 9)}},
      // beyond ASCII as themselves, with the code page's byte where it has one
      {"\xC3\xA9\xE2\x82\xAC%", {Key(0, 0x82, 0, U'\u00E9'), Key(0, 0, 0, U'\u20AC'), Key(0, '%')}},
      {"\033[<0;5;3M\033[<32;6;3M\033[<0;6;3m",
       {Mouse(K::Press, 1, 4, 2), Mouse(K::Drag, 1, 5, 2), Mouse(K::Release, 1, 5, 2)}},
      {"\033[<2;1;1M\033[<2;1;1m", {Mouse(K::Press, 2, 0, 0), Mouse(K::Release, 2, 0, 0)}},
      {"\033[<64;10;10M\033[<65;10;10M", {Mouse(K::WheelUp, 0, 9, 9), Mouse(K::WheelDown, 0, 9, 9)}},
  });
}

TEST(TerminalKeys, TmuxScreenAndLinuxEntries) {
  ExpectEvents("tmux-256color", {
      {"\033[1~", {Key(key::Home)}},
      {"\033[4~", {Key(key::End)}},
      {"\033[1;5H", {Key(key::Home, 0, C)}},
      {"\033[1;5F", {Key(key::End, 0, C)}},
      {"\033OH", {Key(key::Home)}},
      {std::string("\033[M") + char(32) + char(33 + 4) + char(33 + 2) + "\033[M" + char(35) +
           char(33 + 4) + char(33 + 2),
       {Mouse(K::Press, 1, 4, 2), Mouse(K::Release, 1, 4, 2)}},
      // SGR reports are asked for under every entry: columns beyond 223 are reachable
      {"\033[<0;300;2M\033[<0;300;2m", {Mouse(K::Press, 1, 299, 1), Mouse(K::Release, 1, 299, 1)}},
  });
  ExpectEvents("screen", {
      {"\033[1;5H", {Key(key::Home, 0, C)}},  // not in the entry: bound at start
      {"\033[1;5F", {Key(key::End, 0, C)}},
      {"\033[H", {Key(key::Home)}},
  });
  ExpectEvents("linux", {
      {"\033\t", {Key(key::Tab, 9, S)}},      // the console's Shift+Tab
      {"\033[1~", {Key(key::Home)}},
      {"\033[[A", {Key(key::F1)}},
      {"\033[1;5H", {Key(key::Home, 0, C)}},
  });
}

// The gaps between the writes are what is tested: the rest of a sequence that comes
// later than an Esc alone would.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(TerminalKeys, SequencesSplitBetweenWrites) {
  PtyChild child({"tmux-256color"}, EchoEvents);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "ready 80x25");
  child.Type("\033[");
  Pause(60);
  child.Type("6~");
  EXPECT_EQ(child.Report(), Key(key::PageDown));
  child.Type("\033[<0;30;");
  Pause(30);
  child.Type("4M\033[<0;30;4m");
  EXPECT_EQ(child.Report(), Mouse(K::Press, 1, 29, 3));
  EXPECT_EQ(child.Report(), Mouse(K::Release, 1, 29, 3));
  // An Esc alone is the Esc key; its rest, coming after that, is not typed.
  child.Type("\033");
  EXPECT_EQ(child.Report(), Key(key::Escape, 27));
  child.Type("[6~");
  child.Type("x");
  EXPECT_EQ(child.Report(), Key('X', 'x'));
  child.Type("\x03");
  EXPECT_EQ(child.Report(), "interrupted");
}

TEST(TerminalKeys, PollTakesWhatHasArrivedWithoutWaiting) {
  PtyChild child({"xterm-256color"}, PollEvents);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "nothing yet");
  child.Type("a");
  EXPECT_EQ(child.Report(), Key('A', 'a') + " timed");
  child.Type("\x03");
  EXPECT_EQ(child.Report(), "interrupted");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TerminalKeys, ResizeIsAnEventAndTheSizeFollows) {
  PtyChild child({}, EchoEvents);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "ready 80x25");
  child.Resize(100, 30);
  EXPECT_EQ(child.Report(), "resize 100 30 now 100x30");
  child.Resize(80, 24);
  EXPECT_EQ(child.Report(), "resize 80 24 now 80x24");
  // Quick successive resizes may come as one event, but the last size is never lost.
  child.Resize(120, 40);
  child.Resize(90, 28);
  std::optional<std::string> last = child.Report();
  if (last == "resize 120 40 now 120x40") last = child.Report();
  EXPECT_EQ(last, "resize 90 28 now 90x28");
  child.Type("\x03");
  EXPECT_EQ(child.Report(), "interrupted");
}

// The child waits for one event, then says whether more input is waiting and takes the
// rest of the burst without waiting, until nothing is left.
void EchoBursts(int report) {
  try {
    Terminal terminal;
    Say(report, "ready");
    for (;;) {
      std::string burst = Describe(terminal.Next());
      for (bool waiting = terminal.Pending(); waiting; waiting = terminal.Pending()) {
        const std::optional<InputEvent> e = terminal.Poll();
        if (!e) break;
        burst += ", " + Describe(*e);
      }
      Say(report, burst + (terminal.Poll() ? " and more" : ""));
    }
  } catch (const Interrupted&) {
    Say(report, "interrupted");
  }
}

TEST(TerminalKeys, ABurstIsTakenWholeWithoutWaiting) {
  PtyChild child({"xterm-256color"}, EchoBursts);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "ready");
  const std::string down = Key(key::Down);
  child.Type("OBOBOBq[6~");
  EXPECT_EQ(child.Report(), down + ", " + down + ", " + down + ", " + Key('Q', 'q') + ", " + Key(key::PageDown));
  child.Type("x");
  EXPECT_EQ(child.Report(), Key('X', 'x'));
  child.Type("");
  EXPECT_EQ(child.Report(), "interrupted");
}

// What reaches the terminal between two clipboard markers, which the backend writes
// right after its refresh.
std::string Between(const std::string& output, const std::string& from, const std::string& to) {
  const size_t a = output.find(from);
  const size_t b = output.find(to);
  if (a == std::string::npos || b == std::string::npos || b < a) return "<markers missing>";
  return output.substr(a + from.size(), b - a - from.size());
}

TEST(TerminalDisplay, OnlyChangedCellsAreSent) {
  PtyChild child({}, [](int report) {
    Terminal terminal;
    screen::ScreenBuffer frame(80, 25, screen::Cell{.ch = '.', .attr = screen::MakeAttr(7, 1)});
    terminal.Present(frame);
    terminal.SetClipboard("one", lang::Encoding::CodePage437);
    terminal.Present(frame);
    terminal.SetClipboard("two", lang::Encoding::CodePage437);
    terminal.Present(frame);
    frame.At(10, 5) = screen::Cell{.ch = 'Z', .attr = screen::MakeAttr(14, 1)};
    terminal.SetClipboard("three", lang::Encoding::CodePage437);
    terminal.Present(frame);
    Say(report, "done");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "done");
  child.Wait();
  const std::string& out = child.Output();
  const std::string one = Osc52("one", lang::Encoding::CodePage437), two = Osc52("two", lang::Encoding::CodePage437), three = Osc52("three", lang::Encoding::CodePage437);
  const size_t first = out.find(one);
  ASSERT_NE(first, std::string::npos);
  EXPECT_GT(first, 80u * 25u);  // the whole first frame came before its marker
  EXPECT_EQ(Between(out, one, two), "");  // nothing changed, nothing sent
  const std::string change = Between(out, two, three);
  EXPECT_NE(change.find('Z'), std::string::npos);
  EXPECT_EQ(change.find('.'), std::string::npos);
  EXPECT_LT(change.size(), 64u) << lang::Cp437ToUtf8(change);  // a move, colours, one glyph
}

// Rows 3 to 20 move up by one, a new row comes in at 20: where the entry has a scroll
// region the band is scrolled and only the new row is written; where it has no way to
// scroll, every row of the band is written again.
TEST(TerminalDisplay, RowsThatMovedAreScrolledWhereTheEntryCan) {
  const auto text = [](int line) {
    std::string row;
    for (int x = 0; x < 80; ++x) row += static_cast<char>('a' + (line * 7 + x * (3 + line % 5)) % 26);
    return row;
  };
  for (const char* term : {"xterm-256color", "ansi.sys"}) {
    SCOPED_TRACE(term);
    PtyChild child({term}, [&text](int report) {
      Terminal terminal;
      screen::ScreenBuffer frame(80, 25, screen::Cell{.ch = ' ', .attr = screen::MakeAttr(7, 1)});
      const auto show = [&](int first) {
        for (int y = 3; y <= 20; ++y)
          for (int x = 0; x < 79; ++x)
            frame.At(x, y).ch = static_cast<std::uint8_t>(text(first + y)[static_cast<std::size_t>(x)]);
      };
      show(0);
      terminal.Present(frame);
      terminal.SetClipboard("before", lang::Encoding::CodePage437);
      terminal.Present(frame);
      show(1);
      terminal.Present(frame);
      terminal.SetClipboard("after", lang::Encoding::CodePage437);
      terminal.Present(frame);
      Say(report, "done");
    });
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.Report(), "done");
    child.Wait();
    const std::string change = Between(child.Output(), Osc52("before", lang::Encoding::CodePage437), Osc52("after", lang::Encoding::CodePage437));
    // The row that came in is written whole either way.
    EXPECT_NE(change.find(text(21).substr(0, 79)), std::string::npos);
    if (std::string(term) == "xterm-256color") {
      EXPECT_NE(change.find("\033[4;21r"), std::string::npos) << "the band as the scroll region";
      EXPECT_NE(change.find("\033[1;25r"), std::string::npos) << "the whole screen again";
      EXPECT_LT(change.size(), 200u);
    } else {
      EXPECT_FALSE(std::regex_search(change, std::regex("\033\\[[0-9]+;[0-9]+r"))) << "no scroll region";
      EXPECT_NE(change.find(text(4).substr(0, 79)), std::string::npos) << "a moved row written again";
      EXPECT_GT(change.size(), 18u * 79u);
    }
  }
}

// Cursor addresses (ESC [ row ; column H) in what was sent.
int Addresses(const std::string& bytes) {
  int n = 0;
  for (size_t i = bytes.find("\033["); i != std::string::npos; i = bytes.find("\033[", i + 1)) {
    size_t j = i + 2;
    while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) ++j;
    if (j < bytes.size() && bytes[j] == 'H' && bytes.find(';', i) < j) ++n;
  }
  return n;
}

// A whole frame starts from a screen cleared in the colours of its commonest blank (the
// terminal erases in colour), so the blanks cost nothing; a few unchanged cells between
// two changes on a row are sent again rather than jumped over with a cursor address.
TEST(TerminalDisplay, BlanksAndShortGapsCostNoCursorAddresses) {
  PtyChild child({}, [](int report) {
    Terminal terminal;
    screen::ScreenBuffer frame(80, 25, screen::Cell{.ch = ' ', .attr = screen::MakeAttr(7, 1)});
    frame.At(40, 12) = screen::Cell{.ch = 'X', .attr = screen::MakeAttr(7, 1)};
    terminal.Present(frame);
    terminal.SetClipboard("one", lang::Encoding::CodePage437);
    terminal.Present(frame);
    frame.At(10, 5) = screen::Cell{.ch = 'A', .attr = screen::MakeAttr(7, 1)};
    frame.At(13, 5) = screen::Cell{.ch = 'B', .attr = screen::MakeAttr(7, 1)};
    frame.SetCursor({14, 5});  // where the change leaves it: no address needed to rest there
    terminal.SetClipboard("two", lang::Encoding::CodePage437);
    terminal.Present(frame);
    Say(report, "done");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "done");
  child.Wait();
  const std::string& out = child.Output();
  const std::string whole = Between(out, "", Osc52("one", lang::Encoding::CodePage437));
  ASSERT_NE(whole.find('X'), std::string::npos);
  EXPECT_LT(whole.size(), 300u) << lang::Cp437ToUtf8(whole);
  const std::string change = Between(out, Osc52("one", lang::Encoding::CodePage437), Osc52("two", lang::Encoding::CodePage437));
  const size_t a = change.find('A'), b = change.find('B');
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(change.substr(a, b - a + 1), "A  B");
  EXPECT_EQ(Addresses(change), 1) << lang::Cp437ToUtf8(change);
}

// NO_COLOR set and not empty: no colour at all, the parts told apart by attributes; an
// underlined cell (the selected link) is underlined in every mode.
TEST(TerminalDisplay, NoColorLeavesAttributesOnlyAndUnderlineIsAlwaysDrawn) {
  const std::regex colour("\033\\[(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38;5;[0-9]+|48;5;[0-9]+)m");
  for (const char* value : {static_cast<const char*>("1"), "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(value ? std::string("NO_COLOR=\"") + value + "\"" : "NO_COLOR unset");
    PtyChild child({}, [value](int report) {
      if (value) ::setenv("NO_COLOR", value, 1); else ::unsetenv("NO_COLOR");
      Terminal terminal;
      screen::ScreenBuffer frame(80, 25, screen::Cell{.ch = ' ', .attr = screen::MakeAttr(0, 7)});
      frame.At(5, 5) = screen::Cell{.ch = 't', .attr = screen::MakeAttr(0, 7)};
      frame.At(6, 5) = screen::Cell{.ch = 'L', .attr = screen::MakeAttr(15, 7), .underline = true};
      terminal.Present(frame);
      terminal.SetClipboard("end", lang::Encoding::CodePage437);
      terminal.Present(frame);
      Say(report, "done");
    });
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.Report(), "done");
    child.Wait();
    const std::string drawn = Between(child.Output(), "", Osc52("end", lang::Encoding::CodePage437));
    const bool colourless = value && *value;
    EXPECT_EQ(std::regex_search(drawn, colour), !colourless) << lang::Cp437ToUtf8(drawn);
    if (colourless) {
      EXPECT_NE(drawn.find("\033[7m"), std::string::npos) << "grey shows reversed";
    }
    const size_t link = drawn.find('L');
    ASSERT_NE(link, std::string::npos);
    EXPECT_NE(drawn.rfind("\033[4m", link), std::string::npos) << lang::Cp437ToUtf8(drawn);
    EXPECT_EQ(drawn.substr(0, link).find("\033[4m"), drawn.rfind("\033[4m", link)) << "only the link underlined";
  }
}

// Characters of a UTF-8 help file: a two-column one goes out once for its two cells, a
// combining mark with its base, a second half without its first as a blank; a change of
// either half sends the pair again.
TEST(TerminalDisplay, WideCharactersTakeTheirTwoCellsAndMarksStayOnTheirBase) {
  PtyChild child({}, [](int report) {
    ::setlocale(LC_ALL, "C.UTF-8");
    Terminal terminal;
    screen::ScreenBuffer frame(80, 25);
    frame.At(10, 3) = screen::Cell{.ch = ' ', .wide = U'\u4E2D'};
    frame.At(11, 3) = screen::Cell{.ch = ' ', .trailing = true};
    frame.At(12, 3) = screen::Cell{.ch = 'e', .mark = U'\u0301'};
    frame.At(20, 3) = screen::Cell{.ch = ' ', .trailing = true};  // its first half is gone
    terminal.Present(frame);
    terminal.SetClipboard("one", lang::Encoding::CodePage437);
    terminal.Present(frame);
    frame.At(11, 3).attr = screen::MakeAttr(14, 1);  // only the second half changes
    terminal.Present(frame);
    terminal.SetClipboard("two", lang::Encoding::CodePage437);
    terminal.Present(frame);
    Say(report, "done");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "done");
  child.Wait();
  const std::string first = Between(child.Output(), "", Osc52("one", lang::Encoding::CodePage437));
  EXPECT_NE(first.find("\u4E2D"), std::string::npos);
  EXPECT_EQ(first.find("\u4E2D"), first.rfind("\u4E2D"));
  EXPECT_NE(first.find("e\u0301"), std::string::npos);
  EXPECT_EQ(first.find("? "), std::string::npos) << lang::Cp437ToUtf8(first);
  const std::string change = Between(child.Output(), Osc52("one", lang::Encoding::CodePage437), Osc52("two", lang::Encoding::CodePage437));
  EXPECT_NE(change.find("\u4E2D"), std::string::npos) << "the pair is sent again";
}

TEST(TerminalDisplay, EveryByteIsDrawnAsItsGlyphAndNeverAsAControl) {
  PtyChild child({}, [](int report) {
    Terminal terminal;
    screen::ScreenBuffer frame(80, 25);
    for (int b = 0; b < 256; ++b) frame.At(b % 64, 2 + b / 64).ch = static_cast<std::uint8_t>(b);
    // Characters of the caller's screen, one of them a control character.
    frame.At(0, 10) = screen::Cell{.ch = ' ', .attr = screen::MakeAttr(7, 0), .wide = U'\u4E2D'};
    frame.At(1, 10) = screen::Cell{.ch = ' ', .attr = screen::MakeAttr(7, 0), .wide = U'\u009B'};
    frame.At(2, 10) = screen::Cell{.ch = ' ', .attr = screen::MakeAttr(7, 0), .wide = U'\u20AC'};
    terminal.Present(frame);
    terminal.SetClipboard("end", lang::Encoding::CodePage437);
    terminal.Present(frame);
    Say(report, "done");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "done");
  child.Wait();
  const std::string drawn = Between(child.Output(), "", Osc52("end", lang::Encoding::CodePage437));
  for (const char* glyph : {"\u25BA", "\u25C4", "\u2302", "\u263A", "\u2593", "\u2554", "\u20AC"}) {
    EXPECT_NE(drawn.find(glyph), std::string::npos) << glyph;
  }
  // A double-width character and a control character cannot be shown in one cell.
  EXPECT_EQ(drawn.find("\u4E2D"), std::string::npos);
  EXPECT_EQ(drawn.find("\xC2\x9B"), std::string::npos);
  // Curses moves the cursor with ESC sequences and may use CR, LF, BS and TAB; no other
  // control byte may appear.
  for (unsigned char c : drawn) {
    const bool allowed = c >= 0x20 || c == 0x1B || c == '\r' || c == '\n' || c == '\b' || c == '\t';
    EXPECT_TRUE(allowed && c != 0x7F) << "control byte " << int(c);
  }
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag;
}

TEST(TerminalRestore, NormalEndGivesTheTerminalBack) {
  PtyChild child({}, [](int report) {
    {
      Terminal terminal;
      terminal.Present(screen::ScreenBuffer(80, 25));
      Say(report, "open");
      terminal.Next();
    }
    Say(report, "closed");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "open");
  EXPECT_FALSE(SameModes(child.Settings(), child.Initial()));  // raw while open
  child.Type("q");
  ASSERT_EQ(child.Report(), "closed");
  child.Wait();
  EXPECT_TRUE(SameModes(child.Settings(), child.Initial()));
  const std::string& out = child.Output();
  const size_t alternate = out.find("\033[?1049h");
  const size_t back = out.rfind("\033[?1049l");
  ASSERT_NE(alternate, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  EXPECT_LT(alternate, back);
  EXPECT_NE(out.find("\033[?1000l", alternate), std::string::npos);  // mouse reports off
  EXPECT_NE(out.find("\033[?25h", alternate), std::string::npos);    // cursor shown again
}

// The program ends on an Esc whose sequence's rest comes later: the rest is taken, not
// left for the caller to read (a shell would type it).
TEST(TerminalRestore, TheRestOfASequenceIsNotLeftForTheCaller) {
  PtyChild child({}, [](int report) {
    {
      Terminal terminal;
      Say(report, "open");
      while (std::get<KeyEvent>(terminal.Next()).code != key::Escape) {
      }
    }
    Say(report, "closed");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Report(), "open");
  child.Type("\033");
  Pause(40);
  child.Type("[6~");
  EXPECT_EQ(child.Report(), "closed");
  child.Wait();
  EXPECT_TRUE(SameModes(child.Settings(), child.Initial()));
  EXPECT_EQ(child.Unread(), "");
}

TEST(TerminalRestore, SignalsGiveTheTerminalBackAndStillEndTheProcess) {
  // Every signal whose default action ends the process.
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL,
                  SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                  SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
    PtyChild child({}, [sig](int report) {
      Terminal terminal;
      terminal.Present(screen::ScreenBuffer(80, 25));
      Say(report, "open");
      std::raise(sig);
      Say(report, "survived");
    });
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.Report(), "open") << sig;
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    EXPECT_TRUE(SameModes(child.Settings(), child.Initial())) << sig;
    const std::string& out = child.Output();
    const size_t alternate = out.find("\033[?1049h");
    ASSERT_NE(alternate, std::string::npos) << sig;
    EXPECT_NE(out.find("\033[?1049l", alternate), std::string::npos) << sig;
    EXPECT_NE(out.find("\033[?1000l", alternate), std::string::npos) << sig;
    EXPECT_NE(out.find("\033[0m", alternate), std::string::npos) << sig;
  }
}

// A signal the caller had ignored ends nothing.
TEST(TerminalRestore, IgnoredSignalsStayIgnored) {
  for (int sig : {SIGPIPE, SIGUSR1, SIGHUP}) {
    PtyChild child({}, [sig](int report) {
      std::signal(sig, SIG_IGN);
      Terminal terminal;
      std::raise(sig);
      Say(report, "survived");
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Report(), "survived") << sig;
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sig;
  }
}

TEST(TerminalOpen, WhyATerminalCannotBeUsed) {
  const struct {
    PtyChild::Options options;
    std::string message;
  } cases[] = {
      {{"xterm-256color", 80, 25, false}, "no terminal"},
      {{"no-such-terminal"}, "unknown terminal type \"no-such-terminal\""},
      {{"bad\033[2Jname"}, "unknown terminal type \"bad?[2Jname\""},
      {{nullptr}, "TERM is not set"},
      {{"dumb"}, "terminal type \"dumb\" cannot place the cursor"},
  };
  for (const auto& c : cases) {
    PtyChild child(c.options, [](int report) {
      try {
        Terminal terminal;
        Say(report, "opened");
      } catch (const TerminalUnavailable& e) {
        Say(report, e.what());
      }
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Report(), c.message);
    child.Wait();
    EXPECT_TRUE(SameModes(child.Settings(), child.Initial())) << c.message;
    EXPECT_EQ(child.Output(), "") << c.message;  // the terminal was left alone
  }
}

}  // namespace
}  // namespace qx::term::ncurses
