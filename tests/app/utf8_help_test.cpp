// A UTF-8 help file (the bundled examples/UNICODE.HLP) through the whole program: the
// characters as themselves, wide ones in two cells and never cut in half, columns for
// links and the mouse, names found by case folding, the Index in order, the title.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/help_app_fixture.h"
#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

namespace qx::test {
namespace {

using help::HELP::frmHelpUtils;

class Utf8HelpTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::ifstream in(std::filesystem::path(QX_EXAMPLES) / "UNICODE.HLP", std::ios::binary);
    WriteFile("QX.HLP", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  // The text area's row as UTF-8, without trailing blanks.
  std::string ShownUtf8(int row) const {
    const screen::Rect r = TextArea();
    std::string s;
    for (int x = r.x; x < r.x + r.width; ++x) {
      const screen::Cell& c = vt.Screen().At(x, r.y + row);
      if (c.trailing) continue;
      lang::utf8::Append(s, c.wide != 0 ? c.wide : lang::Cp437ToUnicode(c.ch));
      if (c.mark != 0) lang::utf8::Append(s, c.mark);
    }
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  const screen::Cell& TextCell(int column, int row) const {
    return vt.Screen().At(TextArea().x + column, TextArea().y + row);
  }
  bool TitleShows(const std::string& title) const {
    for (int y = 0; y < vt.Screen().Height(); ++y)
      if (vt.Screen().RowUtf8(y).find(title) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Utf8HelpTest, CharactersColumnsLinksAndNames) {
  Then([this] {
    EXPECT_TRUE(TitleShows("Help: Contents"));
    EXPECT_EQ(ShownUtf8(0), "Ce fichier d'aide est écrit en UTF-8 : il commence par la marque d'ordre");
    EXPECT_EQ(ShownUtf8(3), "Voir \u25c4Café\u25ba, \u25c4中文\u25ba et \u25c4Ελληνικά\u25ba.");
    // The tab stop counts columns: the text starts in column 4.
    EXPECT_EQ(ShownUtf8(4), "   Une tabulation compte des colonnes, pas des octets.");
    vt.Key(term::key::Tab);
  });
  Then([this] {
    EXPECT_EQ(help::HELP::strLinkTopic, "Café");
    // The cursor is on the name's first character, counted in columns.
    EXPECT_EQ(vt.Screen().Cursor(), (screen::Point{TextArea().x + 6, TextArea().y + 3}));
    vt.Key(term::key::Tab);
  });
  Then([this] {
    EXPECT_EQ(help::HELP::strLinkTopic, "中文");
    // 中 takes columns 14 and 15 of the row (from 0): the cell after it is its half.
    EXPECT_EQ(vt.Screen().Cursor(), (screen::Point{TextArea().x + 14, TextArea().y + 3}));
    EXPECT_EQ(TextCell(14, 3).wide, U'中');
    EXPECT_TRUE(TextCell(15, 3).trailing);
    EXPECT_TRUE(TextCell(14, 3).underline && TextCell(16, 3).underline);
    // A click on the second half of 文 follows the link.
    ClickText(17, 3);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: 中文");
    EXPECT_TRUE(TitleShows("Help: 中文"));
    EXPECT_EQ(ShownUtf8(0), "这是一个中文行：每个汉字占两列。");
    // Eighty columns: the window's 75 show 37 characters and a blank for the half of the
    // 38th that would not fit.
    EXPECT_EQ(lang::utf8::Columns(ShownUtf8(1)), 74);
    EXPECT_TRUE(TextCell(74, 1).ch == ' ' && TextCell(74, 1).wide == 0 && !TextCell(74, 1).trailing);
    // One column to the right: the first character's second half leaves a blank.
    vt.Key(term::key::Right);
  });
  Then([this] {
    EXPECT_EQ(ShownUtf8(0), " 是一个中文行：每个汉字占两列。");
    EXPECT_EQ(TextCell(0, 0).ch, ' ');
    EXPECT_EQ(TextCell(0, 0).wide, 0u);
    EXPECT_EQ(TextCell(1, 0).wide, U'是');
    vt.Char('i');
  });
  Then([this] {
    // The Index: Café, Contents, Ελληνικά, 中文.
    auto& list = frmHelpUtils->Get<ui::ListBox>("lstSearch");
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.List(0), "Café");
    EXPECT_EQ(list.List(1), "Contents");
    EXPECT_EQ(list.List(2), "Ελληνικά");
    EXPECT_EQ(list.List(3), "中文");
    vt.Key(term::key::Down).Key(term::key::Down).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Ελληνικά");
    // CONTENTS names Contents: letter case does not count.
    vt.Key(term::key::Tab).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: CONTENTS");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(Utf8HelpTest, HandedOverNamesAreFoundByCaseFolding) {
  const struct {
    const char* handed;
    const char* title;  // the name as asked for
  } cases[] = {
      {"café\r\n", "Help: café"},
      {"CAFÉ\r\n", "Help: CAFÉ"},
      {"\xEF\xBB\xBF" "Café\r\n", "Help: Café"},
      {"ελληνικά", "Help: ελληνικά"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handed);
    WriteFile("QXHELP.TMP", c.handed);
    std::string shown, first;
    vt.Checkpoint([&] {
      shown = Title();
      first = ShownUtf8(0);
      vt.Key(term::key::Escape);
    });
    EXPECT_EQ(Run().status, 0);
    EXPECT_EQ(shown, c.title);
    EXPECT_FALSE(first.empty()) << "the topic's text is shown";
    EXPECT_FALSE(vt.Find("not found"));
  }
}

TEST_F(Utf8HelpTest, CombiningMarksStayOnTheirBase) {
  WriteFile("QXHELP.TMP", "Café\r\n");
  Then([this] {
    EXPECT_EQ(ShownUtf8(1), "Un e suivi de l'accent combinant U+0301 : cafe\u0301.");
    const std::string row = ShownUtf8(1);
    // The mark takes no column: the full stop follows the e at once.
    const int e = static_cast<int>(lang::utf8::Columns(row.substr(0, row.find("e\u0301"))));
    EXPECT_EQ(TextCell(e, 1).ch, 'e');
    EXPECT_EQ(TextCell(e, 1).mark, U'\u0301');
    EXPECT_EQ(TextCell(e + 1, 1).ch, '.');
    EXPECT_EQ(ShownUtf8(7), "│ Thé 茶 │ 3,00 €│");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(Utf8HelpTest, TheCopyDialogGoesByCharactersAndColumns) {
  WriteFile("QXHELP.TMP", "中文\r\n");
  // Where the Copy dialog's text starts on the screen: inside the text box's frame.
  const auto textAt = [] {
    const screen::Rect r = frmHelpUtils->Get<ui::TextBox>("txtCopyArea").ScreenRect();
    return screen::Point{r.x + 1, r.y + 1};
  };
  Then([this] { vt.Char('y'); });
  Then([&] {
    const screen::Point at = textAt();
    EXPECT_EQ(vt.Screen().At(at.x, at.y).wide, U'这');
    EXPECT_TRUE(vt.Screen().At(at.x + 1, at.y).trailing);
    EXPECT_EQ(vt.Screen().At(at.x + 2, at.y).wide, U'是');
    vt.Key(term::key::Right, term::shift::Shift).Key(term::key::Right, term::shift::Shift);
  });
  Then([&] {
    const screen::Point at = textAt();
    // Two characters on: four columns.
    EXPECT_EQ(vt.Screen().Cursor(), (screen::Point{at.x + 4, at.y}));
    EXPECT_EQ(frmHelpUtils->Get<ui::TextBox>("txtCopyArea").SelectedText(), "这是");
    // A click on the second half of the third character puts the caret before it.
    vt.Click(at.x + 5, at.y).Key(term::key::End, term::shift::Shift).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(vt.Clipboard(), "一个中文行：每个汉字占两列。");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

TEST_F(Utf8HelpTest, MessagesWrapByColumns) {
  // Twenty wide characters: the message takes 64 columns, a message box's widest line, in
  // 84 bytes.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "\u4e2d";
  WriteFile("QXHELP.TMP", wide + "\r\n");
  // Ten words of four é: 62 columns with the quotes and the rest, in 102 bytes.
  std::string query;
  for (int i = 0; i < 10; ++i) query += std::string(i > 0 ? " " : "") + "\u00e9\u00e9\u00e9\u00e9";
  bool shown = false;
  vt.Checkpoint([&] {
    shown = TitleShows("Help topic '" + wide + "' not found.");
    vt.Key(term::key::Enter);
  });
  Run();
  EXPECT_TRUE(shown) << "on one row";
  Then([this] { vt.Char('/'); });
  Then([&] {
    for (const char c : "\x82\x82\x82\x82 \x82\x82\x82\x82 \x82\x82\x82\x82 \x82\x82\x82\x82 \x82\x82\x82\x82 "
                        "\x82\x82\x82\x82 \x82\x82\x82\x82 \x82\x82\x82\x82 \x82\x82\x82\x82 \x82\x82\x82\x82")
      if (c != '\0') vt.Char(static_cast<unsigned char>(c));
    vt.Key(term::key::Enter);
  });
  Then([&] {
    EXPECT_TRUE(TitleShows("'" + query + "' not found.")) << "on one row";
    vt.Key(term::key::Enter).Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

// Characters typed beyond ASCII reach UTF-8 text as themselves, those the code page lacks
// too: in the Index's type-ahead (case-blind by folding, Backspace a whole character) and
// in the Find box.
TEST_F(Utf8HelpTest, TypedCharactersFindTheirLikes) {
  const auto index = []() -> ui::ListBox& { return frmHelpUtils->Get<ui::ListBox>("lstSearch"); };
  Then([this] { vt.Char('i'); });
  Then([&] {
    ASSERT_EQ(index().List(2), "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac");
    vt.TypeUtf8("\u03b5");  // small epsilon, a byte of the code page
  });
  Then([&] {
    EXPECT_EQ(index().SelectedIndex(), 2);
    vt.Pause(2000).TypeUtf8("\u4e2d");  // in no code page
  });
  Then([&] {
    EXPECT_EQ(index().SelectedIndex(), 3);
    vt.Pause(2000).TypeUtf8("\u03b5\u03bb").Key(term::key::Backspace).Key(term::key::Backspace).TypeUtf8("c");
  });
  Then([&] {
    EXPECT_EQ(index().SelectedIndex(), 0) << "two Backspaces take back two characters";
    vt.Key(term::key::Down).Key(term::key::Down).Key(term::key::Down).Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: \u4e2d\u6587");
    vt.Char('/');
  });
  Then([this] { vt.TypeUtf8("\u4e2d\u6587\u884c").Key(term::key::Enter); });
  Then([this] {
    EXPECT_FALSE(vt.Find("not found"));
    EXPECT_TRUE(TitleShows(" 1 of 1 "));
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

// Find and Search all compare by characters, folded by Unicode simple case folding: a
// query of small letters finds the capitals of any script, the final sigma as well; the
// first topic, just after the byte order mark, is searched too.
TEST_F(Utf8HelpTest, FindAndSearchAllFoldByCharacters) {
  const auto found = []() -> ui::ListBox& { return help::HELP::frmHelpFound->Get<ui::ListBox>("lstFound"); };
  Then([this] { vt.Char('S').TypeUtf8("écrit").Key(term::key::Enter); });
  Then([&] {
    ASSERT_EQ(found().ListCount(), 1);
    EXPECT_EQ(found().List(0).substr(0, 8), "Contents");
    vt.Key(term::key::Escape);
  });
  Then([this] { vt.Char('S').TypeUtf8("σίσυφος").Key(term::key::Enter); });
  Then([&] {
    ASSERT_EQ(found().ListCount(), 1);
    EXPECT_EQ(found().List(0).substr(0, 16), "Ελληνικά");
    EXPECT_NE(found().List(0).find("ΣΊΣΥΦΟΣ"), std::string::npos);
    vt.Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_EQ(Title(), "Help: Ελληνικά");
    EXPECT_TRUE(TitleShows(" 1 of 1 "));
    vt.Char('/').TypeUtf8("αβγ").Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_TRUE(TitleShows(" 1 of 2 ")) << "ΑΒΓ and αβγ";
    vt.Char('/').TypeUtf8("ΑΒΓ").Key(term::key::Enter);
  });
  Then([this] {
    EXPECT_TRUE(TitleShows(" 1 of 1 ")) << "a capital makes case count";
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test
