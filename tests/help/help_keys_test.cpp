// The help window's key table: each of its keys reaches its own command, and keys with
// shift bits the table does not name, or characters it does not hold, find what the
// window has always done with them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

#include "help/help_keys.h"
#include "platform/term/events.h"

namespace qx::help {
namespace {

using C = HelpCommand;
namespace key = term::key;
namespace shift = term::shift;


// An entry found first by an earlier one's key would never act, and two entries of one
// name would make the documents' check blind to one of them.
TEST(HelpKeys, EachEntryIsReachedByItsOwnKeyAndNamedOnce) {
  std::set<std::string_view> names;
  for (const HelpKeyBinding& b : HelpKeyBindings()) {
    EXPECT_TRUE(names.insert(b.name).second) << b.name << " twice";
    EXPECT_FALSE(b.description.empty()) << b.name;
    if (b.key.event == HelpKey::Event::KeyPress) {
      EXPECT_EQ(HelpKeyPressCommand(b.key.code), b.command) << b.name;
      if (b.key.anyCase) {
        EXPECT_EQ(HelpKeyPressCommand(b.key.code + 'a' - 'A'), b.command) << b.name;
      }
    } else {
      EXPECT_EQ(HelpKeyUpCommand(b.key.code, b.key.shift), b.command) << b.name;
    }
  }
}

TEST(HelpKeys, KeysFindTheirCommands) {
  const struct {
    const char* what;
    bool typed;  // KeyPress with code, else KeyUp with code and bits
    int code, bits;
    std::optional<HelpCommand> command;
  } cases[] = {
      {"o", true, 'o', 0, C::Contents},
      {"s", true, 's', 0, C::SearchAll},
      {"n and N apart", true, 'n', 0, C::FindNext},
      {"N", true, 'N', 0, C::FindPrevious},
      {"Enter", true, key::Enter, 0, C::FollowLink},
      {"a letter without a command", true, 'x', 0, std::nullopt},
      {"the apostrophe is not Right", true, key::Right, 0, std::nullopt},
      {"the release of O", false, 'O', shift::Shift, std::nullopt},
      {"the release of Enter", false, key::Enter, 0, std::nullopt},
      {"Shift+Home", false, key::Home, shift::Shift, C::FirstColumn},
      {"Ctrl+Shift+Home", false, key::Home, shift::Ctrl | shift::Shift, C::FirstLine},
      {"Alt+End", false, key::End, shift::Alt, C::LastColumn},
      {"Ctrl+Tab", false, key::Tab, shift::Ctrl, C::NextLink},
      {"Ctrl+Shift+Tab", false, key::Tab, shift::Ctrl | shift::Shift, C::PreviousLink},
      {"Insert", false, key::Insert, 0, std::nullopt},
      {"Shift+Insert", false, key::Insert, shift::Shift, std::nullopt},
      {"Ctrl+Shift+Insert", false, key::Insert, shift::Ctrl | shift::Shift, C::Copy},
      {"Ctrl+F3", false, key::F3, shift::Ctrl, C::FindNext},
      {"Ctrl+Down", false, key::Down, shift::Ctrl, C::LineDown},
      {"F4", false, key::F3 + 1, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.typed ? HelpKeyPressCommand(c.code) : HelpKeyUpCommand(c.code, c.bits), c.command)
        << c.what;
  }
}

}  // namespace
}  // namespace qx::help
