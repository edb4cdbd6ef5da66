#pragma once
// A small model of an xterm screen, fed with what a program writes to its terminal, so
// that the harness can tell when a page is really on the screen rather than guessing from
// the byte stream (terminal libraries skip unchanged cells, repeat characters and scroll).
// It knows the sequences that curses programs send under TERM=xterm-256color: cursor
// addressing and motion, erasing, inserting and deleting characters and lines, scroll
// regions, index and reverse index, repeat, the alternate screen and deferred wrapping.
// Colours and modes are ignored; strings (OSC, DCS) are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::bench {

class VtScreen {
 public:
  VtScreen(int rows, int columns);

  void Feed(std::string_view bytes);

  // Row r (from 0) as UTF-8, trailing blanks kept.
  std::string Row(int r) const;
  // All rows, each followed by a line feed.
  std::string Text() const;

 private:
  using Grid = std::vector<std::u32string>;
  enum class State { Ground, Escape, EscapeCharset, Csi, String, StringEscape };

  void Byte(unsigned char c);
  void Print(char32_t c);
  void Control(unsigned char c);
  void Escape(unsigned char c);
  void CsiDispatch(unsigned char final);
  int Param(std::size_t i, int fallback) const;

  void LineFeed();
  void ReverseIndex();
  void ScrollUp(int top, int bottom, int n);
  void ScrollDown(int top, int bottom, int n);
  void ClampCursor();
  void SetMode(bool on);
  Grid& Screen() { return alternate_ ? alt_ : main_; }
  const Grid& Screen() const { return alternate_ ? alt_ : main_; }

  int rows_, columns_;
  Grid main_, alt_;
  bool alternate_ = false;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  int savedRow_ = 0, savedColumn_ = 0;
  int top_ = 0, bottom_;
  char32_t last_ = U' ';

  State state_ = State::Ground;
  std::string params_;
  // UTF-8 decoding across Feed calls.
  char32_t codePoint_ = 0;
  int pending_ = 0;
};

}  // namespace qx::bench
