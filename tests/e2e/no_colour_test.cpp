// NO_COLOR in a real terminal: set and not empty, the screen has no colour at all, and
// the text, the selected link and a list's selection are still told apart by their
// attributes; empty, it means nothing. The selected link is underlined in every mode.
#include <set>
#include <string>

#include "e2e/e2e_fixture.h"

namespace qx::e2e {
namespace {

// The SGR attributes in force in each cell of a row captured with escapes: 1 bold,
// 4 underline, 5 blink, 7 reverse, and 30..107 / 38 / 48 for colours.
using Style = std::set<int>;

std::vector<Style> CellStyles(const std::string& row) {
  std::vector<Style> cells;
  Style now;
  for (std::size_t i = 0; i < row.size();) {
    if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
      const std::size_t end = row.find('m', i);
      if (end == std::string::npos) break;
      std::vector<int> params;
      std::string body = row.substr(i + 2, end - i - 2);
      if (body.empty()) body = "0";
      for (std::size_t at = 0; at <= body.size();) {
        const std::size_t semi = std::min(body.find(';', at), body.size());
        params.push_back(std::atoi(body.substr(at, semi - at).c_str()));
        at = semi + 1;
      }
      for (std::size_t p = 0; p < params.size(); ++p) {
        const int v = params[p];
        if (v == 0) now.clear();
        else if (v == 22) now.erase(1);
        else if (v == 24) now.erase(4);
        else if (v == 25) now.erase(5);
        else if (v == 27) now.erase(7);
        else if (v == 39 || v == 49) now.erase(v - 1);  // default colour
        else if (v == 38 || v == 48) { now.insert(v); p += 2; }
        else now.insert(v);
      }
      i = end + 1;
      continue;
    }
    std::size_t next = i + 1;
    while (next < row.size() && (static_cast<unsigned char>(row[next]) & 0xC0) == 0x80) ++next;
    cells.push_back(now);
    i = next;
  }
  return cells;
}

bool HasColour(const Style& s) {
  for (int v : s)
    if ((v >= 30 && v <= 38) || (v >= 40 && v <= 48) || (v >= 90 && v <= 97) || (v >= 100 && v <= 107)) return true;
  return false;
}

class NoColourTest : public E2eTest {
 protected:
  void SetUp() override {
    pane.WriteFile("QX.HLP", HelpFile({{"Contents", {"Read about " + Link("Printing") + " here."}},
                                       {"Printing", {"How to print."}}}));
  }
  // Whether any cell of the screen (captured with escapes) is coloured.
  static bool AnyColour(const Screen& screen) {
    for (const std::string& row : screen)
      for (const Style& s : CellStyles(row))
        if (HasColour(s)) return true;
    return false;
  }
  // The style of the cell where the plain text (as captured without escapes) starts, on
  // the first row from `from` on that shows it.
  static Style StyleAt(const Screen& plain, const Screen& styled, const std::string& text, int from = 0) {
    const int y = RowOf(plain, text, from);
    if (y < 0) {
      ADD_FAILURE() << "not on the screen: " << text;
      return {};
    }
    const std::string& row = plain[static_cast<std::size_t>(y)];
    int x = 0;
    for (std::size_t i = 0; i < row.find(text); ++i) x += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80 ? 1 : 0;
    const std::vector<Style> cells = CellStyles(styled[static_cast<std::size_t>(y)]);
    return static_cast<std::size_t>(x) < cells.size() ? cells[static_cast<std::size_t>(x)] : Style{};
  }
};

TEST_F(NoColourTest, SetAndNotEmptyDrawsWithAttributesOnly) {
  pane.Start({.environment = {"NO_COLOR=1"}});
  pane.WaitForText("Help: Contents");
  pane.Keys({"Tab"});
  const Screen styled = pane.WaitFor(
      [](const Screen& s) {
        for (const std::string& row : s)
          if (row.find("\x1b[4") != std::string::npos || row.find(";4m") != std::string::npos ||
              row.find(";4;") != std::string::npos)
            return true;
        return false;
      },
      "an underlined link", true);
  const Screen plain = pane.Capture();
  EXPECT_FALSE(AnyColour(styled)) << TmuxPane::Joined(styled);
  const Style text = StyleAt(plain, styled, "Read about"), link = StyleAt(plain, styled, "Printing");
  EXPECT_NE(text, link) << "the selected link stands out from the text";
  EXPECT_TRUE(link.count(4)) << "the selected link is underlined";
  EXPECT_FALSE(text.count(4));

  pane.Keys({"i"});
  pane.WaitForText("Select topic to display:");
  const Screen list = pane.Capture(true), listPlain = pane.Capture();
  EXPECT_FALSE(AnyColour(list)) << TmuxPane::Joined(list);
  const int label = RowOf(listPlain, "Select topic to display:");
  EXPECT_NE(StyleAt(listPlain, list, "Contents ", label), StyleAt(listPlain, list, "Printing ", label))
      << "the selected row stands out from the others";
  pane.Keys({"Escape"});
  pane.WaitFor([](const Screen& s) { return !Shows(s, "Select topic"); }, "the Index closed");
  CloseAndExpectNormalEnd();
}

TEST_F(NoColourTest, EmptyMeansColoursAsUsualAndTheLinkIsUnderlinedThere) {
  pane.Start({.environment = {"NO_COLOR="}});
  pane.WaitForText("Help: Contents");
  pane.Keys({"Tab"});
  const Screen styled =
      pane.WaitFor([](const Screen& s) { return TmuxPane::Shows(s, "\x1b[97m"); }, "the link colour", true);
  const Screen plain = pane.Capture();
  EXPECT_TRUE(AnyColour(styled));
  const Style link = StyleAt(plain, styled, "Printing");
  EXPECT_TRUE(link.count(4) && link.count(97)) << "bright white and underlined";
  EXPECT_FALSE(StyleAt(plain, styled, "Read about").count(4));
  CloseAndExpectNormalEnd();
}

}  // namespace
}  // namespace qx::e2e
