#pragma once
// The help window's keys in one table: each key of the text area names a command, and the
// window acts on commands (help_window.cpp). The usage text, the manual page and the Key
// Summary topic list these keys; a test holds them to this table.
#include <optional>
#include <span>
#include <string_view>

namespace qx::help {

enum class HelpCommand {
  FollowLink, NextLink, PreviousLink,
  LineUp, LineDown, PageUp, PageDown, FirstLine, LastPage,
  ColumnLeft, ColumnRight, FirstColumn, LastColumn,
  Contents, Index, Back, History, Cancel, Close,
  Find, FindNext, FindPrevious, SearchAll, Copy,
};

// A character typed reaches the text area's KeyPress, every key its KeyUp: the two count
// apart (39 is the apostrophe typed and the key code of Right).
struct HelpKey {
  enum class Event { KeyPress, KeyUp };
  Event event = Event::KeyPress;
  int code = 0;          // KeyAscii or KeyCode
  int shift = 0;         // KeyUp: the shift bits needed; the others are not looked at
  bool anyCase = false;  // KeyPress: a capital letter that answers in either case
};

struct HelpKeyBinding {
  std::string_view name;  // as the documents write the key: "Ctrl+Home", "O", "n"
  HelpKey key;
  HelpCommand command;
  std::string_view description;
};

// In the order looked through: a key with shift bits comes before the same key without.
std::span<const HelpKeyBinding> HelpKeyBindings();

// The command of a character typed, or of a key released; none for a key without one.
std::optional<HelpCommand> HelpKeyPressCommand(int keyAscii);
std::optional<HelpCommand> HelpKeyUpCommand(int keyCode, int shift);

}  // namespace qx::help
