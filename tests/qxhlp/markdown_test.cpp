// Markdown documents: topics from headings of levels 1 and 2, links between headings of
// the same run, wrapped paragraphs and lists, tables and code in their columns.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "qxhlp/markdown_convert.h"

namespace qx::qxhlp {
namespace {

MarkdownDocument Fixture(const std::string& name) {
  // Binary mode keeps the bytes as they are in the fixture. The bare name goes into the document
  // because links between documents use it, as in notes.md#first-steps. A file that can't be
  // opened gives an empty text, which the comparisons then show.
  std::ifstream in(std::string(QX_FIXTURES "/markdown/") + name, std::ios::binary);
  return {name, std::string(std::istreambuf_iterator<char>(in), {})};
}

std::string Converted(const std::vector<MarkdownDocument>& documents, std::vector<Warning>& warnings) {
  HelpBook book;
  // Warnings of the conversion and of the writing go to the same vector in the order they arise,
  // and the tests index into it by that order.
  const WarningSink sink = [&](const Warning& w) { warnings.push_back(w); };
  ConvertMarkdown(documents, book, sink);
  std::ostringstream out;
  book.Write(out, sink);
  return out.str();
}

// A link whose text equals its topic's name stands alone; otherwise the text stays and the link
// follows in parentheses. The Units heading starts no topic, so the link for the table of units
// names Options, where that heading stands. Text ahead of the first heading in notes.md gets a
// topic named after the file. The Factor column is aligned right, so 224.8 and 0.07 end in the
// same column.
constexpr std::string_view kGuideAndNotes =
    ".TOPIC:\r\n"
    "Contents\r\n"
    "The widget reads a pressure value and shows it on its display, then keeps\r\n"
    "the highest reading until the next reset. See \x11Options\x10, the\r\n"
    "table of units (\x11Options\x10) and the other document (\x11" "First Steps\x10).\r\n"
    ".TOPIC:\r\n"
    "Options\r\n"
    "* -v prints more.\r\n"
    "* -q prints less, and a much longer item that needs to wrap because it runs\r\n"
    "  past the width of the help window's text area.\r\n"
    "  1. nested first\r\n"
    "  2. nested second\r\n"
    "\r\n"
    "> A quotation & an entity.\r\n"
    "\r\n"
    "Units\r\n"
    "\r\n"
    "Unit  Factor  Meaning\r\n"
    "----  ------  --------------\r\n"
    "kN     224.8  force\r\n"
    "psi     0.07  pressure, caf\x82\r\n"
    "\r\n"
    "    code  keeps   its\r\n"
    "        columns\r\n"
    "\r\n"
    "[image: a gauge] and a site <https://example.org/x>.\r\n"
    "\r\n"
    "---------------------------------------------------------------------------\r\n"
    ".TOPIC:\r\n"
    "notes\r\n"
    "Some text before any heading.\r\n"
    ".TOPIC:\r\n"
    "First Steps\r\n"
    "Back to the guide (\x11" "Contents\x10) or its \x11Options\x10, or a missing one.\r\n";

TEST(MarkdownTest, DocumentsConvertedTogether) {
  std::vector<Warning> warnings;
  EXPECT_EQ(Converted({Fixture("guide.md"), Fixture("notes.md")}, warnings), kGuideAndNotes);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].kind, "image");
  EXPECT_EQ(warnings[1].kind, "link to a heading that does not exist");
  // The detail is the link's text, which also stays in the output as plain words.
  EXPECT_EQ(warnings[1].detail, "missing one");
}

TEST(MarkdownTest, AnotherDocumentNotConvertedIsPlainText) {
  std::vector<Warning> warnings;
  const std::string out = Converted({Fixture("guide.md")}, warnings);
  // The target is kept in angle brackets after the text, the same form a web address gets.
  EXPECT_NE(out.find("the other document <notes.md#first-steps>."), std::string::npos) << out;
}

TEST(MarkdownTest, HeadingNamedContentsIsContents) {
  std::vector<Warning> warnings;
  const std::string out = Converted(
      {{"a.md", "# Intro\n\nSee [the list](#contents).\n\n## Contents\n\n1. [Intro](#intro)\n"}}, warnings);
  // A heading called Contents takes that name ahead of the first topic, so Intro keeps its own.
  EXPECT_EQ(out,
            ".TOPIC:\r\nIntro\r\nSee the list (\x11" "Contents\x10).\r\n"
            ".TOPIC:\r\nContents\r\n1. \x11Intro\x10\r\n");
  EXPECT_TRUE(warnings.empty());
}

TEST(MarkdownTest, WrappingKeepsLinksWholeAndWithinTheWidth) {
  std::string words;
  // About 870 columns in one paragraph, so it has to wrap many times, with links falling at
  // different distances from the edge.
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " [Target Topic](#target-topic) ";
  std::vector<Warning> warnings;
  const std::string out = Converted({{"w.md", "# Start\n\n" + words + "\n\n# Target Topic\n\nx\n"}}, warnings);
  std::istringstream lines(out);
  int links = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), kTextWidth) << line;
    // A link is 14 bytes, the 12 of its name and two marks. One broken over a line end would leave
    // a start mark without the rest and fail the comparison.
    for (std::size_t at = line.find('\x11'); at != std::string::npos; at = line.find('\x11', at + 1)) {
      EXPECT_EQ(line.compare(at, 14, "\x11Target Topic\x10"), 0) << line;
      ++links;
    }
  }
  // Without the count, output that had lost its links would pass the loop above.
  EXPECT_EQ(links, 40);
}

TEST(MarkdownTest, HeadingAnchors) {
  // Letters become lower case and spaces hyphens; the exclamation mark and backquotes go, while
  // underscores and hyphens stay. Hyphens are not merged: the space before `-v` and its own hyphen
  // give the two in "the--v-option".
  const std::pair<const char*, const char*> cases[] = {
      {"Getting started!", "getting-started"},
      {"The `-v` option", "the--v-option"},
      {"A_b C-d", "a_b-c-d"},
  };
  for (const auto& [heading, anchor] : cases) EXPECT_EQ(HeadingAnchor(heading), anchor);
}

}  // namespace
}  // namespace qx::qxhlp
