/*
 * Checks the runtime's message box on a scripted terminal: its look, the input that closes it, the
 * form waiting below it, text wrapping and a screen too small for it. A message box returns only
 * once it is closed, so the tests queue keys, clicks and checkpoints first and start the loop
 * afterwards, through MessageBox itself or a modal Show. What must hold while the box is open is
 * therefore checked inside checkpoint lambdas, and what follows the call sees it closed. The
 * queued input has to include something that closes the box.
 */
#include "runtime_fixture.h"

namespace qx::test {
namespace {

using screen::MakeAttr;

class MessageBoxTest : public RuntimeTest {};

TEST_F(MessageBoxTest, LooksCentredWithTitleMessageAndAFocusedOKButton) {
  vt.Checkpoint([&] {
    const char* rows[] = {
        "┌──── Box ─────┐",
        "│              │",
        "│    Hello     │",
        "│              │",
        "│  ╔════════╗  │",
        "│  ║   OK   ║  │",
        "│  ╚════════╝  │",
        "└──────────────┘",
    };
    // The box is 16 by 8 and centred with halves rounded down: (80 - 16) / 2 = 32 and (25 - 8) / 2
    // = 8. Row i of the drawing is thus screen row 8 + i from column 32.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Span(32, 8 + i, 16), Glyphs(rows[i])) << "row " << 8 + i;
    EXPECT_EQ(Span(30, 7, 20), std::string(20, '\xB0')) << "the desktop above";
    // Box-relative (6, 0) is the B of the title. Below, (3, 4) and (12, 6) are the top left and
    // bottom right corners of the button, and column 48 is the first one right of the box.
    EXPECT_EQ(CellAt(38, 8).attr, MakeAttr(15, 0)) << "the title of the focused form";
    EXPECT_EQ(CellAt(36, 10).attr, MakeAttr(0, 7));
    EXPECT_EQ(CellAt(35, 12).attr, MakeAttr(15, 7)) << "the button's lit edge";
    EXPECT_EQ(CellAt(44, 14).attr, MakeAttr(0, 7)) << "the button's dark edge";
    EXPECT_EQ(CellAt(48, 9).attr, MakeAttr(8, 0)) << "the shadow";
  });
  vt.Key(term::key::Enter);
  rt.MessageBox("Hello", 0, "Box");
  EXPECT_EQ(rt.ActiveForm(), nullptr);
}

TEST_F(MessageBoxTest, EnterEscAndAClickOnOKCloseIt) {
  struct Case {
    const char* what;
    // The click at (39, 13) is box-relative (7, 5), the O of OK.
    std::function<void(term::VirtualTerminal&)> close;
  } cases[] = {
      {"Enter", [](term::VirtualTerminal& v) { v.Key(term::key::Enter); }},
      {"Esc", [](term::VirtualTerminal& v) { v.Key(term::key::Escape); }},
      {"a click on OK", [](term::VirtualTerminal& v) { v.Click(39, 13); }},
      {"Space on the focused OK", [](term::VirtualTerminal& v) { v.Key(term::key::Space); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int stillOpen = 0;
    // Clicks on the message, on the frame and beside the box, and other keys, leave it.
    vt.Click(36, 10).Click(32, 12).Click(5, 5).Char('x').Key(term::key::Tab).Alt('O');
    // stillOpen stays 0 if any input above has closed the box, as the text is then gone or the
    // checkpoint comes too late for this call.
    vt.Checkpoint([&] { stillOpen += vt.Find("Hello") ? 1 : 0; });
    c.close(vt);
    rt.MessageBox("Hello", 0, "Box");
    EXPECT_EQ(stillOpen, 1);
    EXPECT_TRUE(vt.ScriptDone());
  }
}

TEST_F(MessageBoxTest, OverAModalFormTheFormWaitsAndGetsTheFocusBack) {
  Layout& l = Declare({.name = "frmMain", .caption = "Main", .tag = "", .left = 0, .top = 0,
                       .width = 40, .height = 10,
                       .controls = {ButtonLayout("cmdAsk", 1, 1, 8, "&Ask", 1),
                                    ButtonLayout("cmdOther", 10, 1, 9, "O&ther", 0)}});
  On(l, "cmdAsk").Click = [&](int) {
    log.push_back("asking");
    rt.MessageBox("Sure?", 0, "Question");
    log.push_back("answered");
  };
  Record(l, "cmdOther");
  RegisterAll();
  ui::Form& f = rt.Touch("frmMain");
  vt.Alt('a');
  vt.Checkpoint([&] {
    ASSERT_TRUE(vt.Find("Sure?"));
    EXPECT_NE(rt.ActiveForm(), &f);
    // The caption with a blank on each side takes 6 of the 40 columns, from column 17, so the M is
    // in column 18.
    EXPECT_EQ(CellAt(18, 0).ch, 'M');
    EXPECT_EQ(CellAt(18, 0).attr, MakeAttr(0, 7)) << "the form below lost the title colours";
  });
  vt.Alt('t').Click(12, 2);  // the form's own keys and buttons wait
  vt.Key(term::key::Escape);
  vt.Checkpoint([&] {
    EXPECT_FALSE(vt.Find("Sure?"));
    EXPECT_EQ(rt.ActiveForm(), &f);
    EXPECT_TRUE(f.Find("cmdOther").HasFocus());
    EXPECT_EQ(CellAt(18, 0).attr, MakeAttr(15, 0));
  });
  vt.Alt('t');
  HideWhenReached(f);
  f.Show(true);
  // The single cmdOther_Click comes from the Alt+T sent after the box closed. The Alt+T and the
  // click sent while it was open are dropped, not delivered late.
  EXPECT_EQ(log, (std::vector<std::string>{"asking", "answered", "cmdOther_Click"}));
}

TEST_F(MessageBoxTest, LongMessagesWrapAndAmpersandsStayLiteral) {
  const std::string message =
      "The file A&B.HLP could not be read because something went wrong while reading it, "
      "so nothing can be shown.";
  vt.Checkpoint([&] {
    const auto first = vt.Find("The file A&B.HLP");
    ASSERT_TRUE(first);
    std::string shown;
    int widest = 0;
    for (int y = first->y; y < 25; ++y) {
      // Each line is read from the column where the first one starts up to the frame, so only
      // left-aligned text joins up to the original message.
      const std::string row = Row(y).substr(static_cast<size_t>(first->x));
      const size_t end = row.find_first_of("\xB3");
      const std::string line = row.substr(0, end);
      const size_t last = line.find_last_not_of(' ');
      if (last == std::string::npos) break;
      widest = std::max(widest, static_cast<int>(last) + 1);
      shown += (shown.empty() ? "" : " ") + line.substr(0, last + 1);
    }
    EXPECT_EQ(shown, message);
    // The message has 106 characters. Broken at the last blank that fits 64 columns, its first
    // line ends after "wrong" with 63.
    EXPECT_LE(widest, 64);
    EXPECT_GT(widest, 40) << "lines are filled before they break";
  });
  vt.Key(term::key::Enter);
  rt.MessageBox(message, 0, "Help");
}

TEST_F(MessageBoxTest, ATinyScreenClipsTheBoxAndStillCloses) {
  term::VirtualTerminal tiny(20, 5);
  ui::Runtime small(tiny, tiny);
  tiny.Checkpoint([&] {
    EXPECT_EQ(tiny.Screen().Width(), 20);
    EXPECT_TRUE(tiny.Text().find("Help") != std::string::npos);
  });
  // A key closes the box because the button cannot be relied on to be visible: even one line of
  // text needs 8 rows, and this screen has 5.
  tiny.Key(term::key::Enter);
  small.MessageBox("A message far too long for this screen to hold on one line", 0, "Help");
  EXPECT_TRUE(tiny.ScriptDone());
}

TEST_F(MessageBoxTest, OnlyButtonSetZeroExists) {
  EXPECT_EQ(RaisedBy([&] { rt.MessageBox("x", 1, "t"); }), lang::ErrorCode::IllegalFunctionCall);
}

}  // namespace
}  // namespace qx::test
