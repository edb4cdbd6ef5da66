#pragma once
// Input as the forms runtime sees it, already decoded from whatever the terminal sent.
#include <cstdint>
#include <variant>

namespace qx::term {

// Key codes as KeyUp reports them.
namespace key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32;
constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int F1 = 112;  // F1..F12 are 112..123
constexpr int F3 = F1 + 2;
// Letters are 65..90 (their capitals), digits 48..57.
}  // namespace key

// Shift state bits.
namespace shift {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

struct KeyEvent {
  int code = 0;   // key code (see key::); for a character key the code of its key
  int ch = 0;     // code-page character for KeyPress (1..255), 0 for keys that type none
  int shift = 0;  // shift:: bits
  std::uint64_t timeMs = 0;  // when it arrived, on the input's clock
  // A character typed beyond ASCII, as itself (0 otherwise): ch holds only what the code
  // page has (see typed_char.h).
  char32_t unicode = 0;
};

// The key event a typed byte gives, the same from every backend: letters report their
// capital as the code (Shift set for capitals), digits and the keys that type a control
// character (Backspace, Tab, Enter, Esc) and Space their own value; every other character
// has no key code of its own (0), so that it can never be taken for a cursor key.
constexpr KeyEvent CharKey(int ch) {
  ch &= 0xFF;
  if (ch >= 'a' && ch <= 'z') return {ch - 'a' + 'A', ch, 0};
  if (ch >= 'A' && ch <= 'Z') return {ch, ch, shift::Shift};
  if (ch >= '0' && ch <= '9') return {ch, ch, 0};
  switch (ch) {
    case key::Backspace:
    case key::Tab:
    case key::Enter:
    case key::Escape:
    case key::Space: return {ch, ch, 0};
    default: return {0, ch, 0};
  }
}

struct MouseEvent {
  enum class Kind { Press, Release, Drag, WheelUp, WheelDown };
  Kind kind = Kind::Press;
  int button = 1;  // 1 left, 2 right, 4 middle
  int x = 0, y = 0;  // screen cell, from 0
  int shift = 0;
  std::uint64_t timeMs = 0;  // for double-click detection
  // 2 for the second press of a double click. Backends leave it at 1: the runtime
  // detects double clicks from the times, and tells the controls through this field.
  int clicks = 1;
};

struct ResizeEvent {
  int width = 0, height = 0;
};

using InputEvent = std::variant<KeyEvent, MouseEvent, ResizeEvent>;

}  // namespace qx::term
