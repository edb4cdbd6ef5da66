// Writing a book: names unique as the viewer looks them up, Contents first claimed,
// links spelled as their targets' names, nothing that the viewer would misread.
#include "qxhlp/help_book.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qx::qxhlp {
namespace {

TEST(HelpBookTest, NamesAreUniqueWithoutRegardToCase) {
  HelpBook book;
  book.AddTopic("a", "Intro");
  book.AddLine().Link("b", "b", "missing").Text(" ").Link("c", "c", "missing").Text(" ").Link("d", "d", "missing");
  book.AddTopic("b", "Options", "grep");
  book.AddLine().Text("one");
  book.AddTopic("c", "OPTIONS", "sed");
  book.AddLine().Text("two");
  book.AddTopic("d", "options");  // no qualifier: numbered
  book.AddLine().Text("three");
  book.AddTopic("e", "contents");  // Contents is taken by the first topic
  book.AddTopic("f", " \t ");      // a name that is no name
  book.AddLine().Link("e", "e", "missing").Link("g", "the fallback", "kind of miss");
  std::vector<Warning> warnings;
  std::ostringstream out;
  const std::int64_t links = book.Write(out, [&](const Warning& w) { warnings.push_back(w); });
  EXPECT_EQ(out.str(),
            ".TOPIC:\r\nContents\r\n\x11Options\x10 \x11OPTIONS (sed)\x10 \x11options (2)\x10\r\n"
            ".TOPIC:\r\nOptions\r\none\r\n"
            ".TOPIC:\r\nOPTIONS (sed)\r\ntwo\r\n"
            ".TOPIC:\r\noptions (2)\r\nthree\r\n"
            ".TOPIC:\r\ncontents (2)\r\n\r\n"  // a topic needs a text line
            ".TOPIC:\r\n(untitled)\r\n\x11" "contents (2)\x10the fallback\r\n");
  EXPECT_EQ(links, 4);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, "kind of miss");
  EXPECT_EQ(warnings[0].detail, "the fallback");
}

TEST(HelpBookTest, ContentsAliasesAndHeaderLikeText) {
  HelpBook book;
  book.AddTopic("x", "Preface");
  book.AddLine().Text(".TOPIC:   ");
  book.AddLine().Text(".TOPIC: not a header anyway");
  book.AddTopic("top", "Top");
  book.AddLine().Link("anchor", "anchor", "missing");
  book.AddAlias("anchor", "x");
  book.SetContents("top");
  std::ostringstream out;
  book.Write(out, {});
  EXPECT_EQ(out.str(),
            ".TOPIC:\r\nPreface\r\n .TOPIC:   \r\n.TOPIC: not a header anyway\r\n"
            ".TOPIC:\r\nContents\r\n\x11Preface\x10\r\n");
}

// The numbers tried for a name are not tried again: the names are those that trying
// every number from 2 on gives, and a hundred thousand topics of one name cost as little
// as as many of different names.
TEST(HelpBookTest, NamesUsedOftenAreNumberedInOrder) {
  HelpBook few;
  const char* names[] = {"a", "A", "a (3)", "a", "A", "b"};
  for (const char* name : names) few.AddTopic(name + std::string("."), name);
  few.AddTopic("c", "a", "q");
  few.AddTopic("d", "a", "q");
  std::ostringstream out;
  few.Write(out, {});
  EXPECT_EQ(out.str(),
            ".TOPIC:\r\nContents\r\n\r\n.TOPIC:\r\nA\r\n\r\n.TOPIC:\r\na (3)\r\n\r\n.TOPIC:\r\na (2)\r\n\r\n"
            ".TOPIC:\r\nA (4)\r\n\r\n.TOPIC:\r\nb\r\n\r\n.TOPIC:\r\na (q)\r\n\r\n.TOPIC:\r\na (5)\r\n\r\n");

  HelpBook many;
  constexpr int kTopics = 100'000;
  for (int i = 0; i < kTopics; ++i) many.AddTopic(std::to_string(i), "H");
  std::ostringstream written;
  many.Write(written, {});
  const std::string text = written.str();
  std::size_t at = text.find(".TOPIC:\r\nH\r\n");
  ASSERT_EQ(at, 21u);  // after Contents
  for (int n = 2; n < kTopics; ++n) {
    const std::string name = ".TOPIC:\r\nH (" + std::to_string(n) + ")\r\n\r\n";
    at = text.find(name, at);
    ASSERT_NE(at, std::string::npos) << n;
  }
}

}  // namespace
}  // namespace qx::qxhlp
