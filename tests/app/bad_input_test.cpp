// Hostile and broken inputs through the whole program: each must end with the outcome a
// user can understand (the topic, or a clear message), the program's normal exit, no file
// left open, and nothing lost: files the program does not own are untouched, and a
// symbolic link handed over is removed without its target.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/help_app_fixture.h"
#include "platform/ui/listbox.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// File permissions do not stop root. Where a case needs them to, the program runs under
// an unprivileged effective user for the length of the run.
class Unprivileged {
 public:
  // Whether the process is root is asked once, here. A run by an ordinary user changes nothing in
  // the constructor or the destructor, since file modes already bind that user.
  Unprivileged() : active_(geteuid() == 0) {
    if (active_) {
      // The group goes first: once the effective user is no longer root, the switch to an
      // arbitrary group would be refused.
      EXPECT_EQ(setegid(kNobody), 0);
      EXPECT_EQ(seteuid(kNobody), 0);
    }
  }
  ~Unprivileged() {
    if (active_) {
      // seteuid changed only the effective user, so the saved user is still root and the way back
      // is open. The user returns before the group, the reverse of the constructor.
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }
  // A copy would restore root when it died, while the original still counts on the unprivileged
  // user.
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool active_;
};

// Bytes of every value but the line ends, in a fixed pseudo-random order.
std::string Garbage(std::size_t size, unsigned seed) {
  // The standard fixes this generator's sequence, so a seed gives the same bytes on each run and
  // platform.
  std::mt19937 random(seed);
  std::string bytes;
  // The loop counts kept bytes, not draws: skipped line ends are replaced by further draws and the
  // result has exactly size bytes. Without line ends the whole string is one line of a help file.
  while (bytes.size() < size) {
    const char c = static_cast<char>(random() & 0xFF);
    if (c != '\r' && c != '\n') bytes += c;
  }
  return bytes;
}

// A mode that could not be set is reported with its path; otherwise the case would run on with the
// wrong permissions and fail somewhere less obvious.
void Chmod(const fs::path& path, mode_t mode) { EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path; }

// RunCase writes this file before a case's own inputs and compares it after the run. One hand-off
// case also links to it, and its text without the line end is then the topic asked for.
constexpr const char* kBystander = "CALLER.DAT";
constexpr const char* kBystanderBytes = "the caller's own data\r\n";

// The tables fill the fields by position, so their order matters. Trailing fields left out keep
// their defaults, which describe a run with status 0 and no error message.
struct Case {
  const char* what = "";
  std::function<void(const support::TempDir&)> make{};  // writes the inputs
  // ShowsText looks for the words in sequence, so a part of the message is enough: "Help topic"
  // stands for the message about a 4 MB name.
  std::vector<std::string> messages{};       // message boxes in order, each closed by Enter
  std::string title{};                       // the help window's title; "" when it never opens
  std::vector<std::string> lines{};          // the first lines of the text area, as in the file
  int status = 0;
  std::string error{};  // the message of an untrapped error, for standard error
  // Covers the program's run only; make and after work as the user who started the tests.
  bool unprivileged = false;
  std::function<void(const support::TempDir&)> after{};  // what must hold of the files afterwards
};

class BadInputTest : public HelpAppTest {
 protected:
  std::string NotFound() const {
    return "Help file " + (Dir() / "QX.HLP").string() +
           " not found or invalid, program will proceed but help will be unavailable.";
  }

  // The row as the text area must show it: the line's first columns, padded with blanks.
  std::string RowOf(const std::string& line) const {
    // Cuts first, then pads, so the result is exactly Columns() wide: "one" gains Columns() - 3
    // blanks, and a 10 MB line keeps only its start.
    std::string row = line.substr(0, static_cast<std::size_t>(Columns()));
    row.resize(static_cast<std::size_t>(Columns()), ' ');
    return row;
  }

  // The order is: empty the directory, write the inputs, queue the checkpoints and keys, run,
  // check. The checkpoints execute inside Run, so the locals they capture by reference must be
  // declared in this function's scope.
  void RunCase(const Case& c) {
    SCOPED_TRACE(c.what);
    ::chmod(Dir().c_str(), 0700);
    // The mode set just above makes this possible after a case that left the directory read-only.
    // remove_all deletes a symbolic link itself, so a target outside the directory survives.
    for (const fs::path& entry : fs::directory_iterator(Dir())) fs::remove_all(entry);
    // All rows of a table share one fixture object, so the terminal is replaced for each of them.
    vt = term::VirtualTerminal(80, 25);
    WriteFile(kBystander, kBystanderBytes);
    c.make(Scratch());
    std::size_t seen = 0;
    for (const std::string& message : c.messages) {
      vt.Checkpoint([this, &seen, message] {
          EXPECT_TRUE(ShowsText(message)) << message.substr(0, 200);
          // These messages belong to start-up: each must be answered before a help window is up.
          EXPECT_FALSE(HelpWindowShown());
          ++seen;
        })
          .Key(term::key::Enter);
    }
    bool windowSeen = false;
    if (!c.title.empty()) {
      vt.Checkpoint([this, &c, &windowSeen] {
          windowSeen = HelpWindowShown();
          EXPECT_EQ(Title(), c.title);
          // Only the listed rows are compared. A case may name just the first lines, as the
          // garbage topic does, which leaves out its second line "end".
          for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(TextRow(static_cast<int>(i)), RowOf(c.lines[i])) << "row " << i;
        })
          .Key(term::key::Escape);
    }
    shell::Outcome outcome;
    {
      // The inner block ends the unprivileged spell right after the run. The checks below, and an
      // after function that changes modes, need the original user back.
      std::optional<Unprivileged> user;
      if (c.unprivileged) user.emplace();
      outcome = Run();
    }
    EXPECT_EQ(seen, c.messages.size());
    EXPECT_EQ(windowSeen, !c.title.empty());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.message, c.error);
    // Holds for the cases with status 1 too: an untrapped error must not leave a file number open.
    EXPECT_FALSE(AnyFileOpen());
    EXPECT_EQ(ReadFile(kBystander), kBystanderBytes) << "a file the program does not own";
    if (c.after) c.after(Scratch());
  }
};

TEST_F(BadInputTest, HelpFiles) {
  const std::string garbage = Garbage(3000, 1);
  // The last literal is split because a hex escape takes in all hex digits that follow: unsplit,
  // the "1" would become part of the \x9b escape.
  const std::string escapes = "\x1b[2J\x1b[H\x1b]0;owned\x07\x1b[31mred\x9b" "1m";
  const std::string hugeLine = [] {
    std::string s;
    // The numbered words make each stretch of the line different, so a view at the wrong offset
    // shows the wrong text. The size ends at 10,000,000 or a few bytes over.
    for (int i = 0; s.size() < 10'000'000; ++i) s += "word" + std::to_string(i) + ' ';
    return s;
  }();
  const std::string name300 = "N" + std::string(298, 'x') + "Z";
  const std::string name100k = "N" + std::string(99'998, 'y') + "Z";
  // The topic is captured by value, because the returned function is called later, from RunCase.
  const auto handOff = [](std::string topic) {
    return [topic](const support::TempDir& t) { t.Write("QXHELP.TMP", topic + "\r\n"); };
  };
  const auto helpFile = [](std::string bytes, std::function<void(const support::TempDir&)> also = {}) {
    return [bytes, also](const support::TempDir& t) {
      t.Write("QX.HLP", bytes);
      // Calling an empty std::function throws, and most rows pass no second writer.
      if (also) also(t);
    };
  };
  // The first box reports the failed registration; start-up goes on, so asking for the topic
  // brings the second. The status is still 0.
  const std::vector<std::string> noHelpFile = {
      "QX.HLP is not a valid Help file.",
      "You must call the HelpRegister procedure before calling HelpShowTopic."};
  const std::vector<std::string> unreadable = {NotFound(), "Help topic 'Contents' not found."};

  // Strings with a NUL are built with a length, as a plain literal would end there; the title's 14
  // is 6 for "Help: " plus 8. Titles repeat the name as requested, "TOPIC 40000", though the file
  // has "Topic 40000". Under mixed line ends CR LF is one end but LF CR is two, so "three\n\rfour"
  // has an empty row between. A final "" expects a blank row after the text.
  const Case cases[] = {
      {"binary garbage and no header", helpFile(garbage), noHelpFile, "", {}},
      {"binary garbage as a topic's text", helpFile(HelpFile({{"Contents", {garbage, "end"}}})),
       {}, "Help: Contents", {garbage}},
      {"NUL bytes in a topic's name and text",
       helpFile(HelpFile({{"Contents", {"x"}}, {std::string("Nul\0Name", 8), {std::string("a\0b\0", 4)}}}),
                handOff(std::string("nul\0name", 8))),
       {}, std::string("Help: nul\0name", 14), {std::string("a\0b\0", 4)}},
      {"escape sequences in a topic's name and text",
       helpFile(HelpFile({{"Contents", {"x"}}, {escapes, {escapes + " after"}}}), handOff(escapes)),
       {}, "Help: " + escapes, {escapes + " after"}},
      {"a 10 MB single line", helpFile(HelpFile({{"Contents", {hugeLine}}})), {}, "Help: Contents",
       {hugeLine}},
      {"CR only", helpFile(HelpFile({{"Contents", {"one", "two", ""}}, {"Next", {"x"}}}, "\r")), {},
       "Help: Contents", {"one", "two", "", ""}},
      {"mixed line ends", helpFile(".TOPIC:\nContents\r\none\rtwo\n\r\nthree\n\rfour"), {},
       "Help: Contents", {"one", "two", "", "three", "", "four", ""}},
      {"40,000 topics with LF line ends",
       helpFile(
           [] {
             std::string bytes;
             // The last topic is the one requested, so an index that stopped early would miss it.
             for (int i = 1; i <= 40000; ++i)
               bytes += ".TOPIC:\nTopic " + std::to_string(i) + "\ntext of " + std::to_string(i) + "\n";
             return bytes;
           }(),
           handOff("TOPIC 40000")),
       {}, "Help: TOPIC 40000", {"text of 40000", ""}},
      {"QX.HLP unreadable",
       helpFile(HelpFile({{"Contents", {"x"}}}),
                [](const support::TempDir& t) {
                  Chmod(t.PathOf("QX.HLP"), 0);
                  // RunCase leaves the directory at 0700, which would shut the unprivileged user
                  // out altogether. Opened up, the refusal comes from the file's own mode.
                  Chmod(t.Path(), 0777);
                }),
       unreadable, "", {}, 0, "", true},
      {"QX.HLP a directory", [](const support::TempDir& t) { fs::create_directory(t.PathOf("QX.HLP")); },
       unreadable, "", {}},
      {"QX.HLP a FIFO, which would block a reader",
       [](const support::TempDir& t) { EXPECT_EQ(::mkfifo((t.PathOf("QX.HLP")).c_str(), 0600), 0); }, unreadable, "",
       {}},
      {"QX.HLP a link to an endless device",
       [](const support::TempDir& t) { fs::create_symlink("/dev/zero", t.PathOf("QX.HLP")); }, unreadable, "", {}},
      {"a header in the first bytes", helpFile(".TOPIC:\r\nContents\r\nfirst"), {}, "Help: Contents",
       {"first", ""}},
      {"a byte order mark makes the file UTF-8: the header after it counts",
       helpFile("\xEF\xBB\xBF.TOPIC:\r\nContents\r\nx\r\n"), {}, "Help: Contents", {"x", ""}},
      {"the file ends inside a header line", helpFile(".TOPIC:\r\nContents\r\ntext\r\n.TOPI"), {},
       "Help: Contents", {"text", ".TOPI", ""}},
      {"the file ends with a header and no line end", helpFile(".TOPIC:\r\nContents\r\ntext\r\n.TOPIC:"),
       {}, "Help: Contents", {"text", ""}},
      {"a topic name of 300 characters",
       helpFile(HelpFile({{"Contents", {"x"}}, {name300, {"long name topic"}}}), handOff(name300)), {},
       "Help: " + name300, {"long name topic"}},
      {"a topic name of 100,000 characters",
       helpFile(HelpFile({{"Contents", {"x"}}, {name100k, {"longer name topic"}}}), handOff(name100k)),
       {}, "Help: " + name100k, {"longer name topic"}},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST_F(BadInputTest, HandOffFiles) {
  const std::string help = HelpFile({{"Contents", {"the contents"}}, {"Index", {"the index"}}});
  const std::string binary = [] {
    std::string s = Garbage(2000, 2);
    // A comma would end the first item, and the binary name would be cut short there.
    std::erase(s, ',');
    return s;
  }();
  // Lies outside the scratch directory, which is emptied for each case, and outlives the loop that
  // runs the cases.
  const support::TempDir elsewhere;
  // Writes the bytes as given, with no line end added, so a case can leave the item unfinished.
  const auto handOff = [help](std::string bytes) {
    return [help, bytes](const support::TempDir& t) {
      t.Write("QX.HLP", help);
      t.Write("QXHELP.TMP", bytes);
    };
  };
  const auto gone = [](const support::TempDir& t) { EXPECT_FALSE(t.Exists("QXHELP.TMP")); };
  const auto kept = [](std::string bytes) {
    return [bytes](const support::TempDir& t) { EXPECT_EQ(t.Read("QXHELP.TMP"), bytes); };
  };
  const std::string hugeTail(20'000'000, 'z');
  // Well over kLongestTopic (1,048,576), so the name is cut and gets "..." before it is looked up.
  const std::string hugeName(4'000'000, 'n');

  const Case cases[] = {
      {"20 MB after the topic's line", handOff("Index\r\n" + hugeTail), {}, "Help: Index",
       {"the index"}, 0, "", false, gone},
      {"a 4 MB topic name", handOff(hugeName), {"Help topic"}, "", {}, 0, "", false, gone},
      {"binary bytes", handOff(binary), {"Help topic"}, "", {}, 0, "", false, gone},
      {"unreadable",
       [handOff](const support::TempDir& t) {
         handOff("Index\r\n")(t);
         Chmod(t.PathOf("QXHELP.TMP"), 0);
         Chmod(t.Path(), 0777);
       },
       {"Permission denied"}, "", {}, 1, "Permission denied", true,
       [](const support::TempDir& t) {
         // The run is over; a mode of 0 would keep an ordinary user from reading the file back.
         Chmod(t.PathOf("QXHELP.TMP"), 0600);
         EXPECT_EQ(t.Read("QXHELP.TMP"), "Index\r\n");
       }},
      {"a directory",
       [help](const support::TempDir& t) {
         t.Write("QX.HLP", help);
         fs::create_directory(t.PathOf("QXHELP.TMP"));
         t.Write("QXHELP.TMP/inside", "kept");
       },
       {"Path/File access error"}, "", {}, 1, "Path/File access error", false,
       [](const support::TempDir& t) { EXPECT_EQ(t.Read("QXHELP.TMP/inside"), "kept"); }},
      {"a symbolic link to a file elsewhere",
       [help, &elsewhere](const support::TempDir& t) {
         t.Write("QX.HLP", help);
         elsewhere.Write("TARGET.TMP", "Index\r\n");
         fs::create_symlink(elsewhere.PathOf("TARGET.TMP"), t.PathOf("QXHELP.TMP"));
       },
       {}, "Help: Index", {"the index"}, 0, "", false,
       [&elsewhere](const support::TempDir& t) {
         EXPECT_FALSE(t.Exists("QXHELP.TMP")) << "the link is gone";
         EXPECT_EQ(elsewhere.Read("TARGET.TMP"), "Index\r\n") << "its target stays";
       }},
      {"a symbolic link to the caller's file",
       [help](const support::TempDir& t) {
         t.Write("QX.HLP", help);
         // The target is relative to the link's own directory, so this reaches the bystander.
         // RunCase's comparison then shows that only the link went.
         fs::create_symlink(kBystander, t.PathOf("QXHELP.TMP"));
       },
       {"Help topic 'the caller's own data' not found."}, "", {}, 0, "", false, gone},
      {"a dangling symbolic link",
       [help](const support::TempDir& t) {
         t.Write("QX.HLP", help);
         fs::create_symlink("NOWHERE.TMP", t.PathOf("QXHELP.TMP"));
       },
       {}, "Help: Contents", {"the contents"}, 0, "", false,
       [](const support::TempDir& t) {
         EXPECT_FALSE(t.Exists("NOWHERE.TMP")) << "no target is created";
         EXPECT_TRUE(t.Exists("QXHELP.TMP")) << "a link to nothing is no hand-off file of ours";
       }},
      {"a FIFO, which would block a reader",
       [help](const support::TempDir& t) {
         t.Write("QX.HLP", help);
         EXPECT_EQ(::mkfifo((t.PathOf("QXHELP.TMP")).c_str(), 0600), 0);
       },
       {"Path/File access error"}, "", {}, 1, "Path/File access error", false,
       [](const support::TempDir& t) { EXPECT_TRUE(t.Exists("QXHELP.TMP")); }},
      {"a link to an endless device",
       [help](const support::TempDir& t) {
         t.Write("QX.HLP", help);
         fs::create_symlink("/dev/zero", t.PathOf("QXHELP.TMP"));
       },
       {"Path/File access error"}, "", {}, 1, "Path/File access error", false,
       [](const support::TempDir& t) { EXPECT_TRUE(t.Exists("QXHELP.TMP")); }},
      {"an unclosed quote", handOff("\"Index\r\nContents\r\n"),
       {"Help topic 'Index\r\nContents\r\n' not found."}, "", {}, 0, "", false, gone},
      {"a read-only current directory",
       [handOff](const support::TempDir& t) {
         handOff("Index\r\n")(t);
         // The file stays readable, but deleting an entry needs write permission on its directory.
         // The run therefore stops with an error and the hand-off file is kept.
         Chmod(t.Path(), 0555);
       },
       {"Permission denied"}, "", {}, 1, "Permission denied", true, kept("Index\r\n")},
  };
  for (const Case& c : cases) RunCase(c);
}

// What a long line, a long link and long names do once the window is open.
TEST_F(BadInputTest, TenMegabyteLineScrollsToItsEndAndBack) {
  std::string line;
  for (int i = 0; line.size() < 10'000'000; ++i) line += "w" + std::to_string(i) + ' ';
  line += "END";
  WriteFile("QX.HLP", HelpFile({{"Contents", {line, "second"}}}));
  Then([this] { vt.Key(term::key::End); });
  Then([this, &line] {
    EXPECT_EQ(TextRow(0), line.substr(line.size() - static_cast<std::size_t>(Columns())));
    // The second line is far shorter than the scroll offset, so nothing of it is in view.
    EXPECT_EQ(Shown(1), "");
    vt.Key(term::key::Home);
  });
  Then([this, &line] {
    EXPECT_EQ(TextRow(0), RowOf(line));
    EXPECT_EQ(Shown(1), "second");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(BadInputTest, LinkLongerThanTheWindowIsSelectedShownAndFollowed) {
  // 5 + 140 + 4 = 149 characters, more than the 80 columns of the screen.
  const std::string name = "Long " + std::string(140, 'k') + " end";
  const std::string far(100, '.');
  WriteFile("QX.HLP", HelpFile({{"Contents", {"see " + Link(name), far + Link(name)}},
                                {name, {"reached"}}}));
  Then([this] { vt.Key(term::key::Tab); });
  Then([this, &name] {
    // The name starts in view: the view stays, and the name runs past the right edge.
    EXPECT_EQ(TextRow(0), RowOf("see " + Link(name)));
    // "see " fills columns 0 to 3 and the link's opening mark column 4, so the name starts at 5
    // and covers the rest of the row.
    for (int x = 5; x < Columns(); ++x) EXPECT_EQ(ForeAt(x, 0), 15) << x;
    vt.Key(term::key::Tab);
  });
  Then([this, &name, &far] {
    // From the right: the view moves so that the end mark is in the last column.
    const std::string line = far + Link(name);
    EXPECT_EQ(TextRow(1), line.substr(line.size() - static_cast<std::size_t>(Columns())));
    EXPECT_EQ(TextRow(1).back(), '\x10');
    vt.Key(term::key::Enter);
  });
  Then([this, &name] {
    EXPECT_EQ(Title(), "Help: " + name);
    EXPECT_EQ(Shown(0), "reached");
    vt.Char('b');
  });
  Then([this] {
    // Back in the contents, the last column of row 0 lies inside the name that the edge cuts off.
    // The check is a further checkpoint because the click must be handled first.
    ClickText(Columns() - 1, 0);
    vt.Checkpoint([this] { EXPECT_EQ(Shown(0), "reached") << "a click on the cut name follows it"; })
        .Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(BadInputTest, LongNamesAreListedAndChosenInTheIndex) {
  // The initials put the names before "Contents" in the list, so entry i is names[i].
  const std::string names[] = {"A" + std::string(299, 'x'), "B" + std::string(99'999, 'y')};
  WriteFile("QX.HLP", HelpFile({{"Contents", {"x"}}, {names[0], {"three hundred"}},
                                {names[1], {"hundred thousand"}}}));
  const char* const texts[] = {"three hundred", "hundred thousand"};
  for (int i = 0; i < 2; ++i) {
    Then([this] { vt.Char('i'); });
    Then([this, i, &names] {
      auto& list = help::HELP::frmHelpUtils->Get<ui::ListBox>("lstSearch");
      ASSERT_EQ(list.ListCount(), 3);
      EXPECT_EQ(list.List(i), names[i]);
      EXPECT_TRUE(vt.Find(names[i].substr(0, 30))) << "the start of the name is listed";
      // No press for the first name, one for the second.
      for (int k = 0; k < i; ++k) vt.Key(term::key::Down);
      vt.Key(term::key::Enter);
    });
    // i is captured by value, since the loop has moved on when the step runs; the arrays live
    // until RunJourney returns.
    Then([this, i, &names, &texts] {
      EXPECT_EQ(Title(), "Help: " + names[i]);
      EXPECT_EQ(Shown(0), texts[i]);
    });
  }
  Then([this] { vt.Key(term::key::Escape); });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test
