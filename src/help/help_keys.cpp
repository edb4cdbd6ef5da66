/*
 * Turns key events into commands by looking through one constant table from the top. The two
 * public lookups, one for characters typed and one for keys released, differ only in the test they
 * hand to FirstCommand, and the first binding that passes gives the command. The order of the
 * table is therefore part of its meaning. Nothing here acts on a command; the help window does
 * that.
 */
#include "help/help_keys.h"

#include <algorithm>

#include "platform/term/events.h"

namespace qx::help {
namespace {

using C = HelpCommand;
namespace key = term::key;
namespace shift = term::shift;


// Matches the exact character, so n and N can carry different commands.
constexpr HelpKey Typed(int ascii) { return {.event = HelpKey::Event::KeyPress, .code = ascii}; }
// The argument must be a capital: the typed character is raised to a capital before the
// comparison, and a small letter here would answer only to itself.
constexpr HelpKey Letter(char capital) {
  return {.event = HelpKey::Event::KeyPress, .code = capital, .anyCase = true};
}
constexpr HelpKey Released(int code, int shiftBits = 0) {
  return {.event = HelpKey::Event::KeyUp, .code = code, .shift = shiftBits};
}

// Ctrl+Home must stay above Home, Ctrl+End above End, and Shift+Tab and Shift+F3 above their plain
// keys. A plain key asks for no shift bits and so accepts any: with Home first, Ctrl+Home would go
// to the first column.
constexpr HelpKeyBinding kBindings[] = {
    {"Up", Released(key::Up), C::LineUp, "scroll a line up"},
    {"Down", Released(key::Down), C::LineDown, "scroll a line down"},
    {"PgUp", Released(key::PageUp), C::PageUp, "scroll a page up"},
    {"PgDn", Released(key::PageDown), C::PageDown, "scroll a page down"},
    {"Ctrl+Home", Released(key::Home, shift::Ctrl), C::FirstLine, "the first line"},
    {"Ctrl+End", Released(key::End, shift::Ctrl), C::LastPage, "the last page"},
    {"Left", Released(key::Left), C::ColumnLeft, "scroll a column left"},
    {"Right", Released(key::Right), C::ColumnRight, "scroll a column right"},
    {"Home", Released(key::Home), C::FirstColumn, "the first column"},
    {"End", Released(key::End), C::LastColumn, "as far right as the longest line needs"},
    {"Shift+Tab", Released(key::Tab, shift::Shift), C::PreviousLink, "select the previous link"},
    {"Tab", Released(key::Tab), C::NextLink, "select the next link"},
    {"Enter", Typed(key::Enter), C::FollowLink, "open the link selected or clicked last"},
    {"O", Letter('O'), C::Contents, "the Contents button"},
    {"I", Letter('I'), C::Index, "the Index button"},
    {"B", Letter('B'), C::Back, "the Back button, while it is enabled"},
    {"T", Letter('T'), C::History, "the History button, while it is enabled"},
    {"C", Letter('C'), C::Cancel, "the Cancel button: close the window"},
    {"Esc", Typed(key::Escape), C::Close, "close the window"},
    {"/", Typed('/'), C::Find, "find text in the topic"},
    {"n", Typed('n'), C::FindNext, "the next match"},
    {"Shift+F3", Released(key::F3, shift::Shift), C::FindPrevious, "the previous match"},
    {"F3", Released(key::F3), C::FindNext, "the next match"},
    {"N", Typed('N'), C::FindPrevious, "the previous match"},
    {"S", Letter('S'), C::SearchAll, "search all topics"},
    {"Y", Letter('Y'), C::Copy, "copy the topic's text"},
    {"Ctrl+Insert", Released(key::Insert, shift::Ctrl), C::Copy, "copy the topic's text"},
};

// Only ASCII letters fold: every character the table names is ASCII.
constexpr int Capital(int ascii) {
  // For example s, 115, gives 115 - 97 + 65 = 83, which is S; a character outside a to z comes
  // back unchanged.
  return ascii >= 'a' && ascii <= 'z' ? ascii - 'a' + 'A' : ascii;
}

// With S bound in either case, a typed s fails the direct comparison but passes once raised to 83.
// With n bound exactly, a typed N fails both tests and the search goes on to N's own binding.
bool Answers(const HelpKey& key, int keyAscii) {
  return key.event == HelpKey::Event::KeyPress &&
         (key.code == keyAscii || (key.anyCase && key.code == Capital(keyAscii)));
}

// Extra shift bits do no harm: Ctrl+Shift+Home still answers to Ctrl+Home, and Ctrl+Up to Up.
bool Answers(const HelpKey& key, int keyCode, int shiftBits) {
  return key.event == HelpKey::Event::KeyUp && key.code == keyCode &&
         (shiftBits & key.shift) == key.shift;
}

template <class Match>
std::optional<HelpCommand> FirstCommand(Match match) {
  const auto* found = std::ranges::find_if(kBindings, match);
  // A key that is not in the table is no error; the caller gets an empty optional and does
  // nothing.
  if (found == std::end(kBindings)) return std::nullopt;
  return found->command;
}

}  // namespace

// The span views the constant array itself, so it stays valid for the whole run.
std::span<const HelpKeyBinding> HelpKeyBindings() { return kBindings; }

std::optional<HelpCommand> HelpKeyPressCommand(int keyAscii) {
  return FirstCommand([&](const HelpKeyBinding& b) { return Answers(b.key, keyAscii); });
}

std::optional<HelpCommand> HelpKeyUpCommand(int keyCode, int shiftBits) {
  return FirstCommand([&](const HelpKeyBinding& b) { return Answers(b.key, keyCode, shiftBits); });
}

}  // namespace qx::help
