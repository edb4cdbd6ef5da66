// The help window's keys as the usage text, the manual page and the Key Summary topic of
// the bundled help file list them, held to the key table: each names every key of the
// table and no other. Besides the table's keys the window answers to its buttons' access
// keys (Alt with the letter of each caption) and to Ctrl+C, which ends the program from
// the terminal's input in every window; the documents list those too.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_keys.h"
#include "help/help_main_layout.h"
#include "helpfile/help_file.h"
#include "helpfile/topic_text.h"
#include "platform/lang/cp437.h"
#include "platform/screen/canvas.h"

namespace qx::shell {
namespace {

using Keys = std::set<std::string>;

constexpr std::string_view kProgramKeys[] = {"Ctrl+C"};

// The keys the window answers to, with what each does.
std::vector<std::pair<std::string, std::string>> WindowKeys() {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const help::HelpKeyBinding& b : help::HelpKeyBindings())
    keys.emplace_back(b.name, b.description);
  for (const ui::ControlLayout& c : help::HelpMainLayout().controls) {
    if (c.kind != ui::ControlKind::Button && c.kind != ui::ControlKind::Label) continue;
    if (const char letter = screen::AccessKey(c.caption))
      keys.emplace_back(std::string("Alt+") + letter, "the access key of " + std::string(c.name));
  }
  for (std::string_view key : kProgramKeys) keys.emplace_back(key, "ends the program");
  return keys;
}

// A key as the documents write it: modifiers, then a named key or one character.
bool IsKeyName(std::string_view name) {
  for (std::string_view modifier : {"Ctrl+", "Shift+", "Alt+"}) {
    if (name.starts_with(modifier) && name.size() > modifier.size())
      return IsKeyName(name.substr(modifier.size()));
  }
  static const std::set<std::string_view> named = {
      "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home", "End", "Tab", "Enter",
      "Esc", "Insert", "Delete", "Backspace", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
      "F8", "F9", "F10", "F11", "F12"};
  return named.contains(name) || (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F);
}

// A list of keys as the documents join them: "n or F3, N or Shift+F3". Every part must
// be a key name.
void AddKeys(std::string_view list, Keys& keys) {
  std::string text(list);
  for (std::size_t at; (at = text.find(" or ")) != std::string::npos;) text.replace(at, 4, ", ");
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(", ", start);
    if (end == std::string::npos) end = text.size();
    const std::string name = text.substr(start, end - start);
    EXPECT_TRUE(IsKeyName(name)) << "not a key name: \"" << name << "\" in \"" << list << '"';
    keys.insert(name);
    start = end + 2;
  }
}

std::string Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "Help window:" up to the next blank line. A key line is the keys, two blanks or more,
// and what they do; a line without that gap is a note.
Keys UsageTextKeys() {
  std::string text;
  FILE* out = ::popen(QX_BINARY " --help", "r");
  EXPECT_NE(out, nullptr);
  if (!out) return {};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  EXPECT_EQ(::pclose(out), 0);
  Keys keys;
  bool inList = false;
  for (const std::string& line : LinesOf(text)) {
    if (line == "Help window:") {
      inList = true;
    } else if (inList && line.empty()) {
      break;
    } else if (inList) {
      EXPECT_TRUE(line.starts_with("  ") && line[2] != ' ') << "not in the list: " << line;
      const std::size_t gap = line.find("  ", 2);
      if (gap != std::string::npos) AddKeys(line.substr(2, gap - 2), keys);
    }
  }
  EXPECT_TRUE(inList) << "no list of the help window's keys";
  return keys;
}

// The arguments of a font request, quoted ones with their blanks.
std::vector<std::string> RoffArguments(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
    } else if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      args.emplace_back(line.substr(i + 1, close - i - 1));
      i = close == std::string_view::npos ? line.size() : close + 1;
    } else {
      const std::size_t end = std::min(line.find(' ', i), line.size());
      args.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return args;
}

// KEYS, up to its first paragraph: each tagged paragraph's tag is the keys in bold,
// joined by separators in roman (.BR alternates the two, starting in bold).
Keys ManualPageKeys() {
  std::ifstream in(QX_MANUAL);
  EXPECT_TRUE(in) << QX_MANUAL;
  Keys keys;
  bool inKeys = false, tag = false;
  for (std::string line; std::getline(in, line);) {
    if (line == ".SH KEYS") {
      inKeys = true;
    } else if (inKeys && (line == ".PP" || line.starts_with(".SH"))) {
      break;
    } else if (inKeys && line.starts_with(".TP")) {
      tag = true;
    } else if (tag) {
      tag = false;
      const bool alternating = line.starts_with(".BR ");
      EXPECT_TRUE(alternating || line.starts_with(".B ")) << "a tag not in bold: " << line;
      const std::vector<std::string> args = RoffArguments(line.substr(line.find(' ') + 1));
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (!alternating || i % 2 == 0) {
          AddKeys(args[i], keys);
        } else {
          EXPECT_EQ(args[i], ", ") << line;
        }
      }
    }
  }
  EXPECT_TRUE(inKeys) << "no section KEYS";
  return keys;
}

// The rows of the table's first part (the keys; the mouse follows): a key's help window
// column "-" means it does nothing there, and a row without a key goes on the one above.
Keys KeySummaryKeys() {
  const int fd = ::open(QX_EXAMPLES "/QX.HLP", O_RDONLY);
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  helpfile::HelpFile file(fd);
  const std::int64_t entry = file.Topics().Lookup("Key Summary");
  EXPECT_GT(entry, 0) << "no topic Key Summary";
  Keys keys;
  if (entry > 0) {
    helpfile::TopicText text(fd, file.Topics()[entry].textStart);
    int separators = 0;
    for (std::int64_t j = 1; j <= text.Count() && separators < 2; ++j) {
      const std::string line = lang::Cp437ToUtf8(text.Line(j));
      if (line.starts_with("├")) ++separators;
      if (separators != 1 || !line.starts_with("│")) continue;
      std::vector<std::string> columns;
      for (std::size_t at = 0; (at = line.find("│", at)) != std::string::npos;) {
        const std::size_t next = line.find("│", at + 1);
        if (next == std::string::npos) break;
        const std::size_t start = at + std::string_view("│").size();
        columns.push_back(Trimmed(std::string_view(line).substr(start, next - start)));
        at = next;
      }
      EXPECT_EQ(columns.size(), 3u) << line;
      if (columns.size() == 3 && !columns[0].empty() && columns[1] != "-")
        AddKeys(columns[0], keys);
    }
    EXPECT_EQ(separators, 2) << "the table's parts not found";
  }
  ::close(fd);
  return keys;
}

TEST(DocumentedKeys, EachDocumentListsTheWindowsKeysAndNoOther) {
  const struct {
    const char* document;
    std::function<Keys()> keys;
  } cases[] = {
      {"qxhelp --help", UsageTextKeys},
      {"qxhelp.1", ManualPageKeys},
      {"the Key Summary topic of QX.HLP", KeySummaryKeys},
  };
  Keys known;
  for (const auto& [key, what] : WindowKeys()) known.insert(key);
  for (const auto& c : cases) {
    Keys documented = c.keys();
    for (const auto& [key, what] : WindowKeys()) {
      EXPECT_TRUE(documented.contains(key))
          << c.document << " lacks " << key << " (" << what << ')';
    }
    for (const std::string& key : documented) {
      EXPECT_TRUE(known.contains(key)) << c.document << " lists " << key << ", which does nothing";
    }
  }
}

}  // namespace
}  // namespace qx::shell
