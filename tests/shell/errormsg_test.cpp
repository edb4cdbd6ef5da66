// The error message dialog: sized to its message, placed one row above the centre,
// closed only by OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/lang/utf8.h"
#include "platform/screen/cell.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/runtime.h"
#include "shell/error_dialog_legend.h"
#include "shell/errormsg.h"
#include "shell/qxhelp_module.h"
#include "support/golden_screen.h"

namespace qx::shell {
namespace {

// A runtime on a virtual terminal with only the error dialog registered, its handlers
// bound to a dialog state of its own.
struct Screen {
  // The terminal is passed for both of the runtime's arguments, so the input a test scripts and
  // the cells it reads belong to one object. Members are built in the order of their declaration,
  // whatever the initialiser list says; the registration in the body runs when all four exist.
  Screen(int width, int height) : vt(width, height), runtime(vt, vt) { handlers.Register(runtime); }
  // Made before the runtime, which refers to the handler table bound to the state.
  ErrorDialog dialog;
  // Bound to the dialog above, so it must be declared after it. The tests pass that same dialog to
  // ShowErrorMsg, which is how the handlers come to see the message and title of the call.
  const ErrorMsgHandlers handlers{dialog};
  term::VirtualTerminal vt;
  // Last, and so destroyed first: the terminal, the handlers and the dialog state outlive the
  // runtime that uses them.
  ui::Runtime runtime;
};

// All in cells. The form's position is on the screen, OK's is in the form's client area. The
// tables fill the fields by position, so their order matters: {30, 1, 34, 8, 23, 7, 10, 3} is a
// label 30 by 1, a form 34 by 8 at 23,7 and OK at 10,3.
struct Geometry {
  int labelWidth, labelHeight, formWidth, formHeight, formLeft, formTop, okLeft, okTop;
  friend bool operator==(const Geometry&, const Geometry&) = default;
  // Used by googletest to print both sides of a failed comparison in words.
  friend std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << "label " << g.labelWidth << "x" << g.labelHeight << ", form " << g.formWidth
               << "x" << g.formHeight << " at " << g.formLeft << "," << g.formTop << ", OK at "
               << g.okLeft << "," << g.okTop;
  }
};

// The values are copied out because the form is unloaded by the time ShowErrorMsg returns; call
// this from a checkpoint, while the dialog is up. The order here must match the fields of
// Geometry.
Geometry Measure(const ui::Form& form) {
  const ui::Control& label = form.Find("lblErrorMsg");
  const ui::Control& ok = form.Find("cmdOK");
  return {label.Width(), label.Height(), form.Width(), form.Height(),
          form.Left(),   form.Top(),     ok.Left(),    ok.Top()};
}

// Counts over the whole screen, not just the label, so the letter must not occur in the title or
// the button. The tests count x, y and z, which "Title" and "OK" do not contain. It compares
// single bytes, so it suits ASCII letters only.
int Count(const term::VirtualTerminal& vt, char c) {
  int n = 0;
  for (int y = 0; y < vt.Height(); ++y) {
    const std::string row = vt.Row(y);
    n += static_cast<int>(std::count(row.begin(), row.end(), c));
  }
  return n;
}

struct GeometryCase {
  int screenHeight;
  int length;
  Geometry expected;
};

TEST(ErrorMsgTest, DialogIsSizedForTheMessage) {
  // The numbers follow from the length. The label is 10 to 60 wide and 1 to 16 high, one row for
  // each 60 characters begun. The form adds 4 columns and 7 rows: the frame, a blank column each
  // side, a blank row above and below the label, and the button's 3 rows. For 121 characters:
  // label 60 by 3, form 64 by 10, left (80 - 64) / 2 = 8, top (25 - 10) / 2 - 1 = 6, OK at (62 -
  // 12) / 2 = 25 and 3 + 2 = 5. Lengths stand on both sides of each step: 10 and 11, 60 and 61,
  // 120 and 121, 960 and 961.
  const GeometryCase cases[] = {
      {25, 30, {30, 1, 34, 8, 23, 7, 10, 3}},
      {25, 60, {60, 1, 64, 8, 8, 7, 25, 3}},
      {25, 61, {60, 2, 64, 9, 8, 7, 25, 4}},
      {25, 100, {60, 2, 64, 9, 8, 7, 25, 4}},
      {25, 120, {60, 2, 64, 9, 8, 7, 25, 4}},
      {25, 121, {60, 3, 64, 10, 8, 6, 25, 5}},
      {25, 960, {60, 16, 64, 23, 8, 0, 25, 18}},
      {25, 961, {60, 16, 64, 23, 8, 0, 25, 18}},
      {25, 1000, {60, 16, 64, 23, 8, 0, 25, 18}},
      // Short messages widen the label so that the OK button fits the client area.
      {25, 5, {10, 1, 14, 8, 33, 7, 0, 3}},
      {25, 0, {10, 1, 14, 8, 33, 7, 0, 3}},
      {25, 10, {10, 1, 14, 8, 33, 7, 0, 3}},
      {25, 11, {11, 1, 15, 8, 32, 7, 0, 3}},
      // One row above the centre, but the tallest dialog keeps its title on 24 rows.
      {24, 100, {60, 2, 64, 9, 8, 6, 25, 4}},
      {24, 1000, {60, 16, 64, 23, 8, 0, 25, 18}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " characters on " << c.screenHeight << " rows");
    Screen s(80, c.screenHeight);
    // One word without blanks, so lines break only where the label's width ends and the height
    // depends on the length alone.
    const std::string message(c.length, 'x');
    const Geometry& e = c.expected;
    // Set at the end of the checkpoint. Without it, a checkpoint that never ran, or that an ASSERT
    // left early, could not be told from one that passed in full.
    bool checked = false;
    // The script is queued before the dialog opens, because ShowErrorMsg returns only when the
    // dialog has closed. The checkpoint runs while it is up, and the Enter after it lets the call
    // return.
    s.vt.Checkpoint([&] {
          const ui::Form& form = s.runtime.Touch("frmErrorMsg");
          EXPECT_TRUE(form.Visible());
          EXPECT_EQ(Measure(form), e);
          EXPECT_EQ(form.Caption(), "Title");
          EXPECT_EQ(form.Find("lblErrorMsg").Caption(), message);
          EXPECT_NE(s.vt.Row(e.formTop).find("Title"), std::string::npos);
          // The label shows as much of the message as its lines hold, red on white.
          EXPECT_EQ(Count(s.vt, 'x'), std::min(c.length, e.labelWidth * e.labelHeight));
          // An empty message leaves no x on the screen to look for.
          if (c.length > 0) {
            const auto first = s.vt.Find("x");
            ASSERT_TRUE(first);
            // One row for the frame and one for the blank row above the label: with the form at
            // row 7 the text starts on row 9.
            EXPECT_EQ(first->y, e.formTop + 2);
            const screen::Attr attr = s.vt.Screen().At(first->x, first->y).attr;
            EXPECT_EQ(screen::ForeOf(attr), 4);
            EXPECT_EQ(screen::BackOf(attr), 7);
          }
          // The caption centred in the button: 5 columns in, on its middle row.
          const auto ok = s.vt.Find("OK");
          ASSERT_TRUE(ok);
          // The first 1 steps over the frame into the client area. "OK" is 2 wide in a button of
          // 12, hence the 5. For the 30-character message that gives 23 + 1 + 10 + 5 = 39, and row
          // 7 + 1 + 3 + 1 = 12.
          EXPECT_EQ(ok->x, e.formLeft + 1 + e.okLeft + 5);
          EXPECT_EQ(ok->y, e.formTop + 1 + e.okTop + 1);
          checked = true;
        })
        .Key(term::key::Enter);
    ShowErrorMsg(s.dialog, message, "Title");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(s.runtime.IsLoaded("frmErrorMsg"));
    // The script is used up, so it was the final Enter that closed the dialog and no earlier
    // event.
    EXPECT_TRUE(s.vt.ScriptDone());
  }
}

// The message is an owned string because the cases join it from temporaries.
struct WrapCase {
  const char* what;
  std::string message;
  Geometry expected;
};

// The label breaks the message at blanks, so words can leave a line short: the label is as
// tall as the broken text needs, and only messages that break as their length promises
// keep the sizes of the table.
TEST(ErrorMsgTest, EveryCharacterOfTheMessageShows) {
  // A letter of its own for each word lets the counts below tell which word was cut.
  const std::string x30(30, 'x'), y40(40, 'y'), z48(48, 'z');
  // By length alone the first message, 30 + 1 + 40 + 1 + 48 = 120, would fit two rows, but no two
  // of its words share a line of 60, so it takes three. Words of 59 and 60 fill two lines as
  // promised. Three words of 31 make 95 characters, yet two of them need 63 columns, so again
  // three rows. In the last case the 10 bytes, CR and LF included, promise one row and the line
  // break makes it two.
  const WrapCase cases[] = {
      {"120 characters in words of 30, 40 and 48", x30 + " " + y40 + " " + z48,
       {60, 3, 64, 10, 8, 6, 25, 5}},
      {"120 characters in words of 59 and 60", std::string(59, 'x') + " " + std::string(60, 'y'),
       {60, 2, 64, 9, 8, 7, 25, 4}},
      {"one line per word of 31", x30 + "x " + y40.substr(0, 31) + " " + z48.substr(0, 31),
       {60, 3, 64, 10, 8, 6, 25, 5}},
      {"a line break in a short message", "xxxx\r\nyyyy", {10, 2, 14, 9, 33, 7, 0, 4}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(80, 25);
    bool checked = false;
    s.vt.Checkpoint([&] {
          EXPECT_EQ(Measure(s.runtime.Touch("frmErrorMsg")), c.expected);
          for (const char letter : {'x', 'y', 'z'}) {
            // A message without one of the letters expects a count of 0, so the same loop serves
            // all four cases.
            EXPECT_EQ(Count(s.vt, letter), std::count(c.message.begin(), c.message.end(), letter))
                << letter;
          }
          checked = true;
        })
        .Key(term::key::Enter);
    ShowErrorMsg(s.dialog, c.message, "Title");
    EXPECT_TRUE(checked);
    EXPECT_TRUE(s.vt.ScriptDone());
  }
}

struct EncodingCase {
  lang::Encoding encoding;
  Geometry expected;
};

// Three words of 16 two-byte characters: 98 bytes promise two lines. Read as code page
// 437 each word is 32 cells and the words take a line each; read as UTF-8 they fit one.
TEST(ErrorMsgTest, LinesAreCountedAsTheRuntimeReadsText) {
  // The two bytes are é in UTF-8 but two separate characters in code page 437.
  std::string word;
  for (int i = 0; i < 16; ++i) word += "\xC3\xA9";
  const std::string message = word + " " + word + " " + word;
  // In UTF-8 the text needs 3 * 16 + 2 = 50 cells and one line, yet the label stays 60 by 2: the
  // size that the 98 bytes promise is a minimum, which the broken text can raise but not lower.
  const EncodingCase cases[] = {
      {lang::Encoding::CodePage437, {60, 3, 64, 10, 8, 6, 25, 5}},
      {lang::Encoding::Utf8, {60, 2, 64, 9, 8, 7, 25, 4}},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.encoding == lang::Encoding::Utf8 ? "UTF-8" : "code page 437");
    Screen s(80, 25);
    // Set before the dialog opens, since the lines are counted when it is sized.
    s.runtime.SetTextEncoding(c.encoding);
    // All zeros match no expected geometry, so a checkpoint that never ran fails the comparison
    // below; no separate flag is needed.
    Geometry shown{};
    s.vt.Checkpoint([&] { shown = Measure(s.runtime.Touch("frmErrorMsg")); }).Key(term::key::Enter);
    ShowErrorMsg(s.dialog, message, "Title");
    EXPECT_EQ(shown, c.expected);
    EXPECT_TRUE(s.vt.ScriptDone());
  }
}

// A message of 30 characters as the user sees it: the form 34 by 8 at 23,7 under the
// caller's title, the message in red filling the label (30 by 1 at 1,1), one empty row,
// OK (12 by 3 at 10,3) with the focus.
constexpr std::string_view kPrinterMessage[] = {
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░┌─────────── Printer ────────────┐░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░│                                │░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░│ Printer not ready on port LPT1 │░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░│                                │░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░│          ╔══════════╗          │░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░│          ║    OK    ║          │░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░│          ╚══════════╝          │░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░└────────────────────────────────┘░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
};
// The title's colour covers " Printer " with its blanks, 9 cells from column 35. The message row
// is red for exactly 30 cells, from column 25 to 54, with the blank column of the form on either
// side.
constexpr std::string_view kPrinterMessageColours[] = {
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".......................wwwwwwwwwwwwTTTTTTTTTwwwwwwwwwwwww.......................",
    ".......................wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.....................",
    ".......................wwrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrww::.....................",
    ".......................wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.....................",
    ".......................wwwwwwwwwwwHHHHHHHHHHHwwwwwwwwwwww::.....................",
    ".......................wwwwwwwwwwwHwwwwHwwwwwwwwwwwwwwwww::.....................",
    ".......................wwwwwwwwwwwHwwwwwwwwwwwwwwwwwwwwww::.....................",
    ".......................wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.....................",
    ".........................::::::::::::::::::::::::::::::::::.....................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
};

// The same geometry as the 30-character case of the table, but compared cell by cell, so the blank
// rows, the frame and the shadow count too.
TEST(ErrorMsgTest, AMessageOfThirtyCharacters) {
  Screen s(80, 25);
  bool checked = false;
  s.vt.Checkpoint([&] {
        EXPECT_TRUE(support::ShowsGlyphs(s.vt.Screen(), kPrinterMessage));
        EXPECT_TRUE(support::ShowsColours(s.vt.Screen(), kPrinterMessageColours,
                                          test::kErrorDialogLegend));
        checked = true;
      })
      .Key(term::key::Enter);
  ShowErrorMsg(s.dialog, "Printer not ready on port LPT1", "Printer");
  EXPECT_TRUE(checked);
}

// A plain function pointer, which the lambdas below convert to because they capture nothing.
struct CloseCase {
  const char* what;
  void (*close)(term::VirtualTerminal& vt);
};

TEST(ErrorMsgTest, OnlyOkClosesTheDialog) {
  // The 30-character dialog: form at 23,7, OK at 10,3 in its client area, 12 by 3.
  constexpr int okCentreX = 23 + 1 + 10 + 6, okCentreY = 7 + 1 + 3 + 1;
  // The lambdas can use the two centre coordinates without a capture because these are
  // compile-time constants. OK covers columns 34 to 45 and rows 11 to 13, so 40,12 is well inside.
  const CloseCase cases[] = {
      {"Enter", [](term::VirtualTerminal& vt) { vt.Key(term::key::Enter); }},
      {"Esc", [](term::VirtualTerminal& vt) { vt.Key(term::key::Escape); }},
      {"a click on OK", [](term::VirtualTerminal& vt) { vt.Click(okCentreX, okCentreY); }},
      {"its access key", [](term::VirtualTerminal& vt) { vt.Alt('o'); }},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(80, 25);
    int stillOpen = 0;
    // Runs at four points of the script and counts itself, so the test can tell that every one was
    // reached.
    auto expectOpen = [&] {
      EXPECT_TRUE(s.runtime.IsLoaded("frmErrorMsg"));
      ++stillOpen;
    };
    // Neither typing, nor a click on the message, nor one beside the dialog closes it.
    s.vt.Checkpoint(expectOpen).Type("ab").Checkpoint(expectOpen);
    // 30,9 is on the message, whose row is 7 + 1 + 1 and whose columns are 25 to 54; 2,2 is on the
    // desktop, outside the form.
    s.vt.Click(30, 9).Checkpoint(expectOpen).Click(2, 2).Checkpoint(expectOpen);
    // Queued last, behind all four checkpoints, so nothing but this input can account for the
    // dialog closing.
    c.close(s.vt);
    ShowErrorMsg(s.dialog, std::string(30, 'm'), "Error");
    EXPECT_EQ(stillOpen, 4);
    EXPECT_FALSE(s.runtime.IsLoaded("frmErrorMsg"));
    EXPECT_TRUE(s.vt.ScriptDone());
  }
}

// The larger dialog comes first, on the same runtime and dialog state, so a size left over from it
// would show in the second.
TEST(ErrorMsgTest, EachMessageIsSizedForItself) {
  Screen s(80, 25);
  Geometry first{}, second{};
  // One script serves both calls: the first Enter ends the first call, and the second call takes
  // up the script from there.
  s.vt.Checkpoint([&] { first = Measure(s.runtime.Touch("frmErrorMsg")); })
      .Key(term::key::Enter)
      .Checkpoint([&] { second = Measure(s.runtime.Touch("frmErrorMsg")); })
      .Key(term::key::Enter);
  ShowErrorMsg(s.dialog, std::string(100, 'a'), "First");
  ShowErrorMsg(s.dialog, std::string(30, 'b'), "Second");
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(first, (Geometry{60, 2, 64, 9, 8, 7, 25, 4}));
  EXPECT_EQ(second, (Geometry{30, 1, 34, 8, 23, 7, 10, 3}));
  EXPECT_TRUE(s.vt.ScriptDone());
}

}  // namespace
}  // namespace qx::shell
