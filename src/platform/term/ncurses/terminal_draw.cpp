// Drawing: the runs of cells that differ from what the screen shows (the frame diff) are
// written as the escape sequences of the terminal's terminfo entry, all of a frame in one
// write. Curses opened the terminal and reads its keys but never draws: its own update
// costs more than the whole of a page turn otherwise. Every cell goes through the glyph
// table; a caller's-screen character that is not printable becomes '?', so no cell can
// turn into a control sequence.
#include <wctype.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"
#include "platform/screen/frame_diff.h"
#include "platform/term/ncurses/capability.h"
#include "platform/term/ncurses/glyphs.h"
#include "platform/term/ncurses/terminal_impl.h"

namespace qx::term::ncurses {
namespace {

// Whether the locale prints c taking exactly columns cells.
bool Printable(char32_t c, int columns = 1) {
  const auto w = static_cast<wchar_t>(c);
  return c <= 0x10FFFF && ::iswprint(static_cast<wint_t>(w)) && ::wcwidth(w) == columns;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// Unchanged cells between two changed ones that are written rather than skipped: fewer
// bytes than a cursor address.
constexpr int kBridge = 4;

// Older entries number their colours blue before red, as the text screen does.
constexpr int kToggled[] = {0, 4, 2, 6, 1, 5, 3, 7};

// The sequence for count rows: its own form with the count where the entry has one, else
// the single form as many times.
std::string Repeated(const std::string& counted, const std::string& single, int count) {
  if (!counted.empty() && count > 1) return Unpadded(tiparm(counted.c_str(), count));
  std::string out;
  for (int i = 0; i < count; ++i) out += single;
  return out;
}

}  // namespace

void Terminal::Impl::PrepareOutput() {
  caps.cup = Capability("cup");
  caps.sgr0 = Capability("sgr0");
  caps.bold = Capability("bold");
  caps.blink = Capability("blink");
  caps.reverse = Capability("rev");
  caps.underline = Capability("smul");
  caps.smacs = Capability("smacs");
  caps.rmacs = Capability("rmacs");
  caps.clear = Capability("clear");
  caps.smam = Capability("smam");
  caps.rmam = Capability("rmam");
  caps.csr = Capability("csr");
  caps.ind = Capability("ind");
  caps.indn = Capability("indn");
  caps.ri = Capability("ri");
  caps.rin = Capability("rin");
  caps.il = Capability("il");
  caps.il1 = Capability("il1");
  caps.dl = Capability("dl");
  caps.dl1 = Capability("dl1");
  caps.scrollsAtCorner = Flag("am") && !Flag("xenl");
  caps.clearsInColour = Flag("bce");
  const std::string setaf = Capability("setaf"), setab = Capability("setab");
  const std::string setf = Capability("setf"), setb = Capability("setb");
  for (int c = 0; c < 16; ++c) {
    const int toggled = (c & 8) | kToggled[c & 7];
    if (!setaf.empty()) caps.fore[c] = Unpadded(tiparm(setaf.c_str(), c));
    else if (!setf.empty()) caps.fore[c] = Unpadded(tiparm(setf.c_str(), toggled));
    if (!setab.empty()) caps.back[c] = Unpadded(tiparm(setab.c_str(), c));
    else if (!setb.empty()) caps.back[c] = Unpadded(tiparm(setb.c_str(), toggled));
  }
  for (int a = 0; a < 256; ++a) styleOf[static_cast<std::size_t>(a)] = StyleFor(static_cast<screen::Attr>(a), mode);
  // The locale and the entry do not change while we run: each byte's look is found once.
  for (int b = 0; b < 256; ++b)
    codeShown[static_cast<std::size_t>(b)] = ShownAs(lang::Cp437ToUnicode(static_cast<std::uint8_t>(b)), false);
}

bool Terminal::Impl::LocaleShows(char32_t c, int columns) const {
  if (!Printable(c, columns)) return false;
  if (utf8) return true;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<size_t>(-1);
}

void Terminal::Impl::ResetPen() {
  if (altCharset) out += caps.rmacs;
  altCharset = false;
  out += caps.sgr0;
  pen = Style{};
}

void Terminal::Impl::SetPen(const Style& s) {
  if (pen && *pen == s) return;
  // Attributes can only be switched off all together, colours with them.
  if (!pen || (pen->bold && !s.bold) || (pen->blink && !s.blink) || (pen->reverse && !s.reverse) ||
      (pen->underline && !s.underline))
    ResetPen();
  if (s.bold && !pen->bold) out += caps.bold;
  if (s.blink && !pen->blink) out += caps.blink;
  if (s.reverse && !pen->reverse) out += caps.reverse;
  if (s.underline && !pen->underline) out += caps.underline;
  if (s.fore >= 0 && s.fore != pen->fore) out += caps.fore[static_cast<std::size_t>(s.fore)];
  if (s.back >= 0 && s.back != pen->back) out += caps.back[static_cast<std::size_t>(s.back)];
  pen = s;
}

void Terminal::Impl::AppendCharacter(std::string& to, char32_t shown) const {
  if (shown < 0x80) {
    to += static_cast<char>(shown >= 0x20 && shown < 0x7F ? shown : U'?');
  } else if (utf8) {
    lang::utf8::Append(to, shown);
  } else {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(shown), &state);
    if (n == static_cast<size_t>(-1)) to += '?'; else to.append(bytes, n);
  }
}

Terminal::Impl::Shown Terminal::Impl::ShownAs(char32_t c, bool beyondCodePage) const {
  if (beyondCodePage && !Printable(c)) c = U'?';
  const bool shown = LocaleShows(c);
  Glyph glyph = ChooseGlyph(c, shown);
  // A character beyond the code page that the locale cannot show is '?' (line drawing
  // still falls back to the terminal's own lines).
  if (beyondCodePage && !shown && glyph.acs == 0) glyph = {U'?', 0};
  const chtype line = glyph.acs != 0 ? NCURSES_ACS(glyph.acs) : 0;
  Shown result;
  std::string bytes;
  if ((line & A_ALTCHARSET) != 0 && !caps.smacs.empty()) {
    result.lineDrawing = true;
    bytes = static_cast<char>(line & A_CHARTEXT);
  } else {
    // A line-drawing letter the terminal cannot show: curses' own stand-in for it.
    AppendCharacter(bytes, glyph.acs != 0 ? static_cast<char32_t>(line & A_CHARTEXT) : glyph.character);
    result.itself = glyph.acs == 0 && glyph.character == c;
  }
  result.length = static_cast<std::uint8_t>(bytes.copy(result.bytes.data(), result.bytes.size()));
  return result;
}

void Terminal::Impl::PutCell(int x, int y, const screen::Cell& cell, int width, int height, bool pair) {
  // With automatic margins and no deferred wrap the last cell of the screen scrolls it.
  const bool corner = caps.scrollsAtCorner && x + (pair ? 1 : 0) == width - 1 && y == height - 1;
  if (corner && (caps.rmam.empty() || caps.smam.empty())) return;
  if (x != cursorX || y != cursorY) out += CursorAddress(x, y);
  Style style = styleOf[cell.attr];
  style.underline = style.underline || (cell.underline && !caps.underline.empty());
  SetPen(style);
  const bool markShown = cell.mark != 0 && LocaleShows(cell.mark, 0);
  if (pair) {
    // A two-column character and its second half: both cells at once, or, where the
    // locale cannot show it, '?' and a blank.
    if (altCharset) out += caps.rmacs;
    altCharset = false;
    if (corner) out += caps.rmam;
    if (LocaleShows(cell.wide, 2)) {
      AppendCharacter(out, cell.wide);
      if (markShown) AppendCharacter(out, cell.mark);
    } else {
      out += "? ";
    }
    if (corner) out += caps.smam;
    cursorX = x + 2 < width ? x + 2 : -1;
    cursorY = y;
    return;
  }
  const auto put = [&](const Shown& code) {
    if (corner) out += caps.rmam;
    if (code.lineDrawing != altCharset) out += code.lineDrawing ? caps.smacs : caps.rmacs;
    altCharset = code.lineDrawing;
    out.append(code.bytes.data(), code.length);
    if (markShown && code.itself) AppendCharacter(out, cell.mark);
  };
  if (cell.wide == 0) put(codeShown[cell.ch]); else put(ShownAs(cell.wide, true));
  if (corner) out += caps.smam;
  // At the right edge the terminal may or may not have wrapped: place the cursor anew.
  cursorX = x + 1 < width ? x + 1 : -1;
  cursorY = y;
}


int Terminal::Impl::PutPlainCells(const screen::Cell* row, int x, int end, int y, int width) {
  // Most of a frame is code page bytes, each with a glyph of its own: they are gathered
  // here and appended at each change of colours or character set, which is what
  // PutCell does for them one at a time.
  const auto plain = [&](int at) {
    const screen::Cell& c = row[at];
    return c.wide == 0 && c.mark == 0 && !c.trailing;
  };
  if (x >= end || !plain(x)) return x;
  if (x != cursorX || y != cursorY) out += CursorAddress(x, y);
  char gathered[256];
  std::size_t length = 0;
  const auto flush = [&] {
    out.append(gathered, length);
    length = 0;
  };
  const bool canUnderline = !caps.underline.empty();
  int lastKey = -1;
  bool lineDrawing = altCharset;
  for (; x < end && plain(x); ++x) {
    const screen::Cell& cell = row[x];
    const int key = cell.attr | (cell.underline && canUnderline ? 0x100 : 0);
    if (key != lastKey) {
      Style style = styleOf[cell.attr];
      style.underline = style.underline || key >= 0x100;
      if (!pen || !(*pen == style)) {
        flush();
        altCharset = lineDrawing;
        SetPen(style);
        lineDrawing = altCharset;
      }
      lastKey = key;
    }
    const Shown& code = codeShown[cell.ch];
    if (code.lineDrawing != lineDrawing) {
      flush();
      out += code.lineDrawing ? caps.smacs : caps.rmacs;
      lineDrawing = code.lineDrawing;
    }
    if (length + code.bytes.size() > sizeof gathered) flush();
    std::memcpy(gathered + length, code.bytes.data(), code.bytes.size());
    length += code.length;
  }
  flush();
  altCharset = lineDrawing;
  // Each cell moved the cursor on by one; at the right edge it may or may not have wrapped.
  cursorX = x < width ? x : -1;
  cursorY = y;
  return x;
}

void Terminal::Impl::PutCells(const screen::ScreenBuffer& frame, int y, int from, int to) {
  const int width = frame.Width(), height = frame.Height();
  const screen::Cell* row = &frame.At(0, y);
  // A two-column character goes out with its second half (the diff never parts them).
  const auto pairAt = [&](int x) { return row[x].wide != 0 && x + 1 < width && row[x + 1].trailing; };
  // The corner cell may scroll the screen: it goes the careful way, with the rest.
  const int plainEnd = caps.scrollsAtCorner && y == height - 1 ? std::min(to, width - 1) : to;
  for (int x = from; x < to;) {
    x = PutPlainCells(row, x, plainEnd, y, width);
    if (x >= to) break;
    if (!(row[x].trailing && x > 0 && pairAt(x - 1))) PutCell(x, y, row[x], width, height, pairAt(x));
    ++x;
  }
}

const std::string& Terminal::Impl::CursorAddress(int x, int y) {
  // The same cell has the same address at any screen size: made when first asked for.
  const auto row = static_cast<std::size_t>(y), column = static_cast<std::size_t>(x);
  if (cursorAddresses.size() <= row) cursorAddresses.resize(row + 1);
  std::vector<std::string>& addresses = cursorAddresses[row];
  if (addresses.size() <= column) addresses.resize(column + 1);
  std::string& bytes = addresses[column];
  if (bytes.empty()) bytes = tiparm(caps.cup.c_str(), y, x);
  return bytes;
}

int Terminal::Impl::ScrollCost(int height) {
  if (scrollCostHeight == height) return scrollCost;
  scrollCostHeight = height;
  scrollCost = ScrollCostOf(height);
  return scrollCost;
}

int Terminal::Impl::ScrollCostOf(int height) {
  const bool region = !caps.csr.empty() && !caps.ind.empty() && !caps.ri.empty();
  const bool lines = (!caps.il.empty() || !caps.il1.empty()) && (!caps.dl.empty() || !caps.dl1.empty());
  if (!region && !lines) return -1;
  return static_cast<int>(ScrollBytes({1, height - 2, 1}, height).size());
}

// A scroll region where the entry has one: set to the band, indexed at its bottom row
// (reverse indexed at its top), set back to the whole screen. Else lines deleted inside
// the band and as many inserted at its other end, which leaves the rows below it where
// they were.
std::string Terminal::Impl::ScrollBytes(const screen::Scroll& scroll, int height) {
  const int rows = std::abs(scroll.rows);
  std::string bytes;
  const auto at = [&](int row) { bytes += CursorAddress(0, row); };
  if (!caps.csr.empty() && !caps.ind.empty() && !caps.ri.empty()) {
    bytes += Unpadded(tiparm(caps.csr.c_str(), scroll.top, scroll.bottom));
    if (scroll.rows > 0) {
      at(scroll.bottom);
      bytes += Repeated(caps.indn, caps.ind, rows);
    } else {
      at(scroll.top);
      bytes += Repeated(caps.rin, caps.ri, rows);
    }
    bytes += Unpadded(tiparm(caps.csr.c_str(), 0, height - 1));
  } else {
    const int remove = scroll.rows > 0 ? scroll.top : scroll.bottom - rows + 1;
    const int insert = scroll.rows > 0 ? scroll.bottom - rows + 1 : scroll.top;
    at(remove);
    bytes += Repeated(caps.dl, caps.dl1, rows);
    at(insert);
    bytes += Repeated(caps.il, caps.il1, rows);
  }
  return bytes;
}

void Terminal::Impl::Draw(const screen::ScreenBuffer& frame) {
  // A frame composed before a smaller size was noticed: only what fits is shown.
  if (frame.Width() > COLS || frame.Height() > LINES) {
    screen::ScreenBuffer visible(std::min(frame.Width(), COLS), std::min(frame.Height(), LINES));
    for (int y = 0; y < visible.Height(); ++y)
      for (int x = 0; x < visible.Width(); ++x) visible.At(x, y) = frame.At(x, y);
    Draw(visible);
    return;
  }
  const int width = frame.Width(), height = frame.Height();
  out.clear();
  cursorX = cursorY = -1;
  // A band is scrolled only where it spans the terminal's width and the screen is known.
  bool mayScroll = width == COLS && height == LINES;
  if (fullRedraw || last.Width() != width || last.Height() != height) {
    mayScroll = false;
    // A whole frame starts from a cleared screen. Where the terminal clears in the current
    // colours, it is cleared in those of the commonest blank, and those blanks are not sent.
    ResetPen();
    std::optional<screen::Attr> cleared;
    if (caps.clearsInColour) {
      std::array<int, 256> blanks{};
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (const screen::Cell& c = frame.At(x, y); c.ch == ' ' && c.wide == 0 && !c.underline) ++blanks[c.attr];
      const auto commonest = static_cast<screen::Attr>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
      const Style& s = styleOf[commonest];
      if (blanks[commonest] > 0 && !s.bold && !s.blink && !s.reverse && !s.underline) {
        SetPen(s);
        cleared = commonest;
      }
    }
    out += caps.clear;
    // What the screen shows now: blanks in the cleared colours, or nothing known.
    last = cleared ? screen::ScreenBuffer(width, height, screen::Cell{.ch = ' ', .attr = *cleared}) : screen::ScreenBuffer();
  }
  const screen::FrameDiff diff = screen::DiffFrames(last, frame, kBridge, mayScroll ? ScrollCost(height) : -1);
  if (diff.scroll) {
    out += ScrollBytes(*diff.scroll, height);
    cursorX = cursorY = -1;
  }
  for (const screen::Run& run : diff.runs) PutCells(frame, run.y, run.x, run.x + run.length);
  // The cursor rests on the focused thing, hidden or not: screen readers follow it.
  const screen::Point want{std::clamp(frame.Cursor().x, 0, std::max(0, width - 1)),
                           std::clamp(frame.Cursor().y, 0, std::max(0, height - 1))};
  if ((!out.empty() || restingCursor != want) && (cursorX != want.x || cursorY != want.y))
    out += CursorAddress(want.x, want.y);
  restingCursor = want;
  WriteRaw(out);
  last = frame;
  fullRedraw = false;
  if (!pendingClipboard.empty()) {
    WriteRaw(pendingClipboard);
    pendingClipboard.clear();
  }
}

std::string Terminal::Impl::WholeFrame(const screen::ScreenBuffer& frame) {
  const std::string kept = std::exchange(out, {});
  const std::optional<Style> keptPen = pen;
  const bool keptCharset = altCharset;
  const int keptX = cursorX, keptY = cursorY;
  ResetPen();
  cursorX = cursorY = -1;
  for (int y = 0; y < frame.Height(); ++y) PutCells(frame, y, 0, frame.Width());
  ResetPen();
  std::string whole = std::exchange(out, kept);
  pen = keptPen;
  altCharset = keptCharset;
  cursorX = keptX;
  cursorY = keptY;
  return whole;
}

}  // namespace qx::term::ncurses
