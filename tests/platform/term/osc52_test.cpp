#include "platform/term/ncurses/osc52.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::term::ncurses {
namespace {

TEST(Osc52, Base64OfTheStandardVectors) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE", "//4="},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64(c.in), c.out);
  EXPECT_EQ(Base64(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(Osc52, TextTravelsAsUtf8WithLineFeeds) {
  const struct {
    std::string text, utf8;
  } cases[] = {
      {"a\r\nb\rc\nd", "a\nb\nc\nd"},
      {"\x10Link\x11\ttab", "\u25BALink\u25C4\ttab"},
      {"\x82t\xE9", "\u00E9t\u0398"},
      {"\x1B[2J", "\u2190[2J"},  // an ESC in the text is its glyph, never an escape
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string osc = Osc52(c.text);
    EXPECT_EQ(osc, "\033]52;c;" + Base64(c.utf8) + "\a");
    // Apart from its own frame the sequence is printable ASCII.
    for (char ch : osc.substr(7, osc.size() - 8)) EXPECT_TRUE(ch > 0x20 && ch < 0x7F) << int(ch);
  }
}

}  // namespace
}  // namespace qx::term::ncurses
