/*
 * Turns a terminal byte stream into a grid of characters. Feed passes each byte to Byte, a state
 * machine that decodes UTF-8 for Print and hands control codes, escapes and CSI sequences to their
 * own handlers. The parser state lives in the object, so a sequence or character may be split
 * between two Feed calls. The handlers share the cursor, the scroll region and the grid that
 * Screen() selects, so they act on the main or the alternate screen alike.
 */
#include "vt_screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/lang/utf8.h"

namespace qx::bench {

// alt_ copies main_, which relies on main_ being declared first in the class. The scroll region
// starts as the full screen.
VtScreen::VtScreen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      main_(static_cast<std::size_t>(rows), std::u32string(static_cast<std::size_t>(columns), U' ')),
      alt_(main_),
      bottom_(rows - 1) {}

void VtScreen::Feed(std::string_view bytes) {
  for (const char c : bytes) Byte(static_cast<unsigned char>(c));
}

std::string VtScreen::Row(int r) const {
  std::string out;
  for (const char32_t c : Screen()[static_cast<std::size_t>(r)]) lang::utf8::Append(out, c);
  return out;
}

// A line feed separates the rows, so a search in this text finds only what lies within one row.
std::string VtScreen::Text() const {
  std::string text;
  for (int r = 0; r < rows_; ++r) text += Row(r) + "\n";
  return text;
}

void VtScreen::Byte(unsigned char c) {
  switch (state_) {
    case State::Ground:
      break;
    case State::Escape:
      Escape(c);
      return;
    case State::EscapeCharset:
      state_ = State::Ground;
      return;
    case State::Csi:
      // A byte from 0x40 to 0x7E ends the sequence; what comes before it, including a leading '?',
      // is collected for Param and SetMode.
      if (c >= 0x40 && c <= 0x7E) {
        state_ = State::Ground;
        CsiDispatch(c);
      } else {
        params_ += static_cast<char>(c);
      }
      return;
    case State::String:
      if (c == 0x07) state_ = State::Ground;
      // ESC may begin the two-byte terminator ESC \, so the next byte decides whether the string
      // ends or goes on.
      if (c == 0x1B) state_ = State::StringEscape;
      return;
    case State::StringEscape:
      state_ = c == '\\' ? State::Ground : State::String;
      return;
  }
  // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9,
  // printed once pending_ reaches 0.
  if (pending_ > 0 && (c & 0xC0) == 0x80) {
    codePoint_ = (codePoint_ << 6) | (c & 0x3F);
    if (--pending_ == 0) Print(codePoint_);
    return;
  }
  // Any other byte abandons an unfinished character. A stray continuation byte matches no branch
  // below and is dropped.
  pending_ = 0;
  if (c < 0x20 || c == 0x7F) {
    Control(c);
  } else if (c < 0x80) {
    Print(c);
  } else if ((c & 0xE0) == 0xC0) {
    codePoint_ = c & 0x1F;
    pending_ = 1;
  } else if ((c & 0xF0) == 0xE0) {
    codePoint_ = c & 0x0F;
    pending_ = 2;
  } else if ((c & 0xF8) == 0xF0) {
    codePoint_ = c & 0x07;
    pending_ = 3;
  }
}

// Wrapping is deferred: a character in the last column leaves the cursor there, and only the next
// one moves to a new line. A full bottom row therefore does not scroll the screen by itself.
void VtScreen::Print(char32_t c) {
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
    wrapPending_ = false;
  }
  Screen()[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = c;
  last_ = c;
  if (column_ == columns_ - 1) wrapPending_ = true; else ++column_;
}

void VtScreen::Control(unsigned char c) {
  switch (c) {
    case 0x08:
      if (column_ > 0) --column_;
      wrapPending_ = false;
      break;
    case 0x09:
      // Tab stops are eight columns apart: column 3 goes to 8, column 8 to 16, and never past the
      // last column.
      column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
      break;
    case 0x0A: case 0x0B: case 0x0C:
      LineFeed();
      wrapPending_ = false;
      break;
    case 0x0D:
      column_ = 0;
      wrapPending_ = false;
      break;
    case 0x1B:
      state_ = State::Escape;
      break;
    default:
      break;
  }
}

void VtScreen::Escape(unsigned char c) {
  state_ = State::Ground;
  switch (c) {
    case '[': state_ = State::Csi; params_.clear(); break;
    case ']': case 'P': case '_': case '^': state_ = State::String; break;
    // These take one more byte, which must be swallowed: the B of ESC ( B would otherwise be
    // printed.
    case '(': case ')': case '*': case '+': case '#': case '%': state_ = State::EscapeCharset; break;
    case '7': savedRow_ = row_; savedColumn_ = column_; break;
    case '8': row_ = savedRow_; column_ = savedColumn_; wrapPending_ = false; break;
    case 'D': LineFeed(); break;
    case 'E': column_ = 0; LineFeed(); break;
    case 'M': ReverseIndex(); break;
    case 'c': *this = VtScreen(rows_, columns_); break;
    default: break;
  }
}

// A missing, empty or zero parameter gives the fallback. For "5;10", index 1 skips past the first
// semicolon and reads 10.
int VtScreen::Param(std::size_t i, int fallback) const {
  std::size_t start = 0;
  std::string_view p = params_;
  if (!p.empty() && (p[0] == '?' || p[0] == '>' || p[0] == '=')) p.remove_prefix(1);
  for (std::size_t k = 0; k < i; ++k) {
    start = p.find(';', start);
    if (start == std::string_view::npos) return fallback;
    ++start;
  }
  const int v = std::atoi(std::string(p.substr(start, p.find(';', start) - start)).c_str());
  return v == 0 ? fallback : v;
}

void VtScreen::CsiDispatch(unsigned char final) {
  Grid& g = Screen();
  auto& line = g[static_cast<std::size_t>(row_)];
  const int n = Param(0, 1);
  const auto blank = [&](int from, int to) {  // columns [from, to)
    for (int x = std::max(0, from); x < std::min(columns_, to); ++x) line[static_cast<std::size_t>(x)] = U' ';
  };
  // Repeat goes through Print, which must still see a pending wrap, or the first copy would
  // overwrite the last column.
  if (final != 'b') wrapPending_ = false;
  switch (final) {
    // Moves may leave the grid here; ClampCursor after the switch brings the cursor back before
    // anything indexes with it.
    case 'A': row_ -= n; break;
    case 'B': case 'e': row_ += n; break;
    case 'C': case 'a': column_ += n; break;
    case 'D': column_ -= n; break;
    case 'E': row_ += n; column_ = 0; break;
    case 'F': row_ -= n; column_ = 0; break;
    case 'G': case '`': column_ = n - 1; break;
    case 'd': row_ = n - 1; break;
    // Positions count from 1 on the wire and from 0 here: "5;10" is row 4, column 9.
    case 'H': case 'f': row_ = Param(0, 1) - 1; column_ = Param(1, 1) - 1; break;
    case 'J': {
      const int mode = Param(0, 0);
      // With the cursor on row 5 of 24, mode 0 clears rows 6 to 23 and mode 1 rows 0 to 4; the
      // cursor's own row is blanked in part, up to and including the cursor in mode 1.
      const int from = mode == 0 ? row_ + 1 : 0, to = mode == 1 ? row_ : rows_;
      if (mode == 0) blank(column_, columns_);
      if (mode == 1) blank(0, column_ + 1);
      for (int r = from; r < to; ++r) g[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(columns_), U' ');
      if (mode >= 2) g[static_cast<std::size_t>(row_)].assign(static_cast<std::size_t>(columns_), U' ');
      break;
    }
    case 'K': {
      const int mode = Param(0, 0);
      if (mode == 0) blank(column_, columns_);
      else if (mode == 1) blank(0, column_ + 1);
      else blank(0, columns_);
      break;
    }
    case 'X': blank(column_, column_ + n); break;
    case 'P': {
      const auto at = static_cast<std::size_t>(column_);
      // No more is deleted than the row still holds, and as many blanks are appended, so the row
      // keeps its width: at column 78 of 80, n = 5 removes 2.
      const auto k = std::min<std::size_t>(static_cast<std::size_t>(n), line.size() - at);
      line.erase(at, k);
      line.append(k, U' ');
      break;
    }
    case '@': {
      const auto at = static_cast<std::size_t>(column_);
      line.insert(at, static_cast<std::size_t>(n), U' ');
      // Cuts off what the insertion pushed past the right edge.
      line.resize(static_cast<std::size_t>(columns_));
      break;
    }
    // Scrolling only from the cursor row to the region's bottom opens blank lines at the cursor
    // and leaves the rows above alone.
    case 'L': if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, n); break;
    case 'M': if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, n); break;
    case 'S': ScrollUp(top_, bottom_, n); break;
    case 'T': ScrollDown(top_, bottom_, n); break;
    case 'b': for (int k = 0; k < n; ++k) Print(last_); break;
    case 'r':
      top_ = Param(0, 1) - 1;
      bottom_ = std::min(Param(1, rows_), rows_) - 1;
      // An empty or reversed region falls back to the full screen, so top_ stays above bottom_ for
      // the scrolling code.
      if (top_ >= bottom_) { top_ = 0; bottom_ = rows_ - 1; }
      row_ = column_ = 0;
      break;
    case 's': savedRow_ = row_; savedColumn_ = column_; break;
    case 'u': row_ = savedRow_; column_ = savedColumn_; break;
    case 'h': SetMode(true); break;
    case 'l': SetMode(false); break;
    default: break;
  }
  ClampCursor();
}

void VtScreen::SetMode(bool on) {
  if (params_.empty() || params_[0] != '?') return;
  const int mode = Param(0, 0);
  if (mode != 1049 && mode != 1047 && mode != 47) return;
  // Entering twice must not overwrite the saved cursor or wipe the alternate screen again.
  if (on == alternate_) return;
  if (on) {
    savedRow_ = row_;
    savedColumn_ = column_;
    alt_.assign(static_cast<std::size_t>(rows_), std::u32string(static_cast<std::size_t>(columns_), U' '));
  } else {
    row_ = savedRow_;
    column_ = savedColumn_;
  }
  alternate_ = on;
}

// Only the region's bottom row scrolls; below the region the cursor moves down and stops at the
// last row.
void VtScreen::LineFeed() {
  if (row_ == bottom_) ScrollUp(top_, bottom_, 1);
  else if (row_ < rows_ - 1) ++row_;
}

void VtScreen::ReverseIndex() {
  if (row_ == top_) ScrollDown(top_, bottom_, 1);
  else if (row_ > 0) --row_;
}

// Removing the top row slides later rows up by one, and the blank row put in at bottom pushes
// those below the region back. For rows 2 to 5, row 6 moves to 5 and returns to 6.
void VtScreen::ScrollUp(int top, int bottom, int n) {
  Grid& g = Screen();
  for (int k = 0; k < n; ++k) {
    g.erase(g.begin() + top);
    g.insert(g.begin() + bottom, std::u32string(static_cast<std::size_t>(columns_), U' '));
  }
}

void VtScreen::ScrollDown(int top, int bottom, int n) {
  Grid& g = Screen();
  for (int k = 0; k < n; ++k) {
    g.erase(g.begin() + bottom);
    g.insert(g.begin() + top, std::u32string(static_cast<std::size_t>(columns_), U' '));
  }
}

void VtScreen::ClampCursor() {
  row_ = std::clamp(row_, 0, rows_ - 1);
  column_ = std::clamp(column_, 0, columns_ - 1);
}

}  // namespace qx::bench
