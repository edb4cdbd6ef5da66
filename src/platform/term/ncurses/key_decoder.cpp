/*
 * Translates complete key input into KeyEvents with a key code, the typed character and shift
 * bits. DecodeChar handles a single character; DecodeAfterEscape takes what followed an Esc and
 * either sends it on to DecodeCsi or DecodeSs3, or reads it as Alt with a key. Those two split off
 * the modifier, look the key up through TildeKey or LetterKey, and add the shift bits at the end.
 * Unknown input gives nullopt, and no state is kept between calls.
 */
#include "platform/term/ncurses/key_decoder.h"

#include <linux/keyboard.h>

#include <string>
#include <vector>

#include "platform/term/typed_char.h"

namespace qx::term::ncurses {
namespace {

constexpr char32_t kEsc = 27;

KeyEvent Plain(int code, int ch = 0, int shift = 0) { return KeyEvent{code, ch, shift}; }

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
int ShiftFromModifier(int modifier) {
  // The parameter is one more than its bits, so 6 gives 5, which is Shift and Ctrl. 0 and 1 both
  // mean no modifier.
  const int bits = modifier > 1 ? modifier - 1 : 0;
  int shift = 0;
  if (bits & 1) shift |= shift::Shift;
  if (bits & 2) shift |= shift::Alt;
  if (bits & 4) shift |= shift::Ctrl;
  // Meta counts as Alt, so 3 and 9 give the same result.
  if (bits & 8) shift |= shift::Alt;
  return shift;
}

// The keys of ESC [ n ~ (and rxvt's ESC [ n ^ / $ / @).
std::optional<KeyEvent> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return Plain(key::Home);
    case 4: case 8: return Plain(key::End);
    case 2: return Plain(key::Insert);
    case 3: return Plain(key::Delete);
    case 5: return Plain(key::PageUp);
    case 6: return Plain(key::PageDown);
    default: break;
  }
  // The numbers skip 16 and 22, hence three ranges: 15 is F5, 17 is F6, 21 is F10 and 23 is F11.
  // The sums need the codes from F1 on to be consecutive.
  if (n >= 11 && n <= 15) return Plain(key::F1 + n - 11);
  if (n >= 17 && n <= 21) return Plain(key::F1 + 5 + n - 17);
  if (n == 23 || n == 24) return Plain(key::F1 + 10 + n - 23);
  return std::nullopt;
}

std::optional<KeyEvent> LetterKey(char final) {
  switch (final) {
    case 'A': return Plain(key::Up);
    case 'B': return Plain(key::Down);
    case 'C': return Plain(key::Right);
    case 'D': return Plain(key::Left);
    case 'H': return Plain(key::Home);
    case 'F': return Plain(key::End);
    case 'P': case 'Q': case 'R': case 'S': return Plain(key::F1 + final - 'P');
    default: return std::nullopt;
  }
}

// Digits separated by ';' up to the final byte; false when something else is there.
bool ParseParameters(std::string_view body, std::vector<int>& params, char& final) {
  if (body.empty()) return false;
  final = body.back();
  body.remove_suffix(1);
  // Starts with one field at 0, so an empty field reads as 0: "1;5A" gives {1, 5} and final 'A',
  // while ";5A" gives {0, 5}.
  params.assign(1, 0);
  bool any = false;
  for (char c : body) {
    if (c == ';') {
      params.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& p = params.back();
      // Digits past this limit are ignored, so a value stays below 100000 and a long run of them
      // cannot overflow the int.
      if (p < 10000) p = p * 10 + (c - '0');
      any = true;
    } else {
      return false;
    }
  }
  // No digit at all leaves the list empty, so callers must check before they read params[0].
  if (!any) params.clear();
  return true;
}

std::optional<KeyEvent> DecodeCsi(std::string_view body) {
  if (body.size() == 2 && body[0] == '[' && body[1] >= 'A' && body[1] <= 'E') {
    return Plain(key::F1 + body[1] - 'A');  // the Linux console's F1..F5
  }
  std::vector<int> params;
  char final = 0;
  if (!ParseParameters(body, params, final)) return std::nullopt;
  const int modifier = params.size() >= 2 ? params[1] : 1;
  std::optional<KeyEvent> k;
  int extra = 0;
  switch (final) {
    case '~': case '^': case '$': case '@':
      // rxvt puts the modifiers into the final byte.
      if (final == '^' || final == '@') extra |= shift::Ctrl;
      if (final == '$' || final == '@') extra |= shift::Shift;
      if (!params.empty()) k = TildeKey(params[0]);
      break;
    case 'Z':
      k = Plain(key::Tab, key::Tab, shift::Shift);
      break;
    default:
      // Letter keys carry their modifier second, after a 1: "1;5A" is Ctrl+Up. Any larger first
      // number is some other sequence and gives no key.
      if (params.size() <= 2 && (params.empty() || params[0] <= 1)) k = LetterKey(final);
      break;
  }
  // Bits are added, not assigned, so the Shift already set for 'Z' survives.
  if (k) k->shift |= extra | ShiftFromModifier(modifier);
  return k;
}

// ESC O x: cursor keys in application mode, F1..F4, and the numeric keypad in
// application mode, which should type what its keys show.
std::optional<KeyEvent> DecodeSs3(std::string_view body) {
  int modifier = 1;
  // The size test leaves the final byte in place. Of several digits the last one counts; "5P" is
  // Ctrl+F1.
  while (body.size() > 1 && body.front() >= '0' && body.front() <= '9') {
    modifier = body.front() - '0';
    body.remove_prefix(1);
  }
  if (body.size() != 1) return std::nullopt;
  const char final = body[0];
  std::optional<KeyEvent> k;
  if (final == 'M') {
    k = Plain(key::Enter, key::Enter);
  } else if (final == 'X') {
    k = DecodeChar(U'=');
  } else if (final >= 'j' && final <= 'y') {
    // The string holds one character for each letter from 'j' to 'y': 'j' is '*', 'p' is '0' and
    // 'y' is '9'.
    k = DecodeChar(static_cast<char32_t>("*+,-./0123456789"[final - 'j']));
  } else {
    k = LetterKey(final);
  }
  if (k) k->shift |= ShiftFromModifier(modifier);
  return k;
}

}  // namespace

std::optional<KeyEvent> DecodeChar(char32_t c) {
  switch (c) {
    case 0: return Plain(key::Space, 0, shift::Ctrl);
    case 8: case 127: return Plain(key::Backspace, key::Backspace);
    case 9: return Plain(key::Tab, key::Tab);
    case 10: case 13: return Plain(key::Enter, key::Enter);
    case kEsc: return Plain(key::Escape, key::Escape);
    default: break;
  }
  const int ch = static_cast<int>(c);
  // Backspace, Tab and Enter were taken by the switch above, so Ctrl+H arrives as Backspace. The
  // others map by position: 3 becomes 'C' with Ctrl.
  if (c < 27) return Plain('A' + ch - 1, 0, shift::Ctrl);  // Ctrl+letter types nothing
  if (c < 32) return std::nullopt;
  if (c < 127) return CharKey(ch);
  return NonAsciiCharKey(c);
}

std::optional<KeyEvent> DecodeAfterEscape(std::u32string_view rest) {
  if (rest.empty()) return Plain(key::Escape, key::Escape);
  if (rest[0] == kEsc) {
    if (rest.size() == 1) return Plain(key::Escape, key::Escape);
    // An Esc in front of a whole key adds Alt: Esc, Esc, "[A" is Alt+Up. Two Escs alone stay a
    // plain Escape.
    std::optional<KeyEvent> k = DecodeAfterEscape(rest.substr(1));
    if (k) k->shift |= shift::Alt;
    return k;
  }
  // A lone '[' or 'O' is too short for a sequence and falls through to Alt with that key.
  if (rest.size() >= 2 && (rest[0] == '[' || rest[0] == 'O')) {
    std::string body;
    for (char32_t c : rest.substr(1)) {
      // Checked before the cast to char, which would otherwise cut a wide character down to some
      // unrelated byte.
      if (c < 0x20 || c > 0x7E) return std::nullopt;
      body += static_cast<char>(c);
    }
    return rest[0] == '[' ? DecodeCsi(body) : DecodeSs3(body);
  }
  if (rest.size() != 1) return std::nullopt;
  if (rest[0] == 9) return Plain(key::Tab, key::Tab, shift::Shift);
  std::optional<KeyEvent> k = DecodeChar(rest[0]);
  if (!k || k->code == 0) return std::nullopt;
  // The character is set to 0 so that Alt with a key types nothing, while Ctrl is kept: Esc and
  // then byte 3 is Ctrl+Alt+C.
  return Plain(k->code, 0, k->shift | shift::Alt);
}

int ShiftFromConsoleState(int state) {
  int shift = 0;
  if (state & (1 << KG_SHIFT)) shift |= shift::Shift;
  if (state & (1 << KG_CTRL)) shift |= shift::Ctrl;
  if (state & (1 << KG_ALT)) shift |= shift::Alt;
  return shift;
}

}  // namespace qx::term::ncurses
