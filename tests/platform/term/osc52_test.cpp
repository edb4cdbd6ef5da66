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
  using lang::Encoding;
  const struct {
    Encoding encoding;
    std::string text, utf8;
  } cases[] = {
      {Encoding::CodePage437, "a\r\nb\rc\nd", "a\nb\nc\nd"},
      {Encoding::CodePage437, "\x10Link\x11\ttab", "\u25BALink\u25C4\ttab"},
      {Encoding::CodePage437, "\x82t\xE9", "\u00E9t\u0398"},
      {Encoding::CodePage437, "\x1B[2J", "\u2190[2J"},  // an ESC in the text is its glyph, never an escape
      {Encoding::CodePage437, "", ""},
      // UTF-8 text goes as it is, but for its line ends and what must not reach a terminal.
      {Encoding::Utf8, "caf\xC3\xA9\r\n\xE4\xB8\xAD", "caf\u00E9\n\u4E2D"},
      {Encoding::Utf8, "\x1B[2J\xC2\x9B", "\u2190[2J\uFFFD"},  // ESC and CSI
      {Encoding::Utf8, "a\xFF" "b", "a\uFFFDb"},
  };
  for (const auto& c : cases) {
    const std::string osc = Osc52(c.text, c.encoding);
    EXPECT_EQ(osc, "\033]52;c;" + Base64(c.utf8) + "\a") << c.text;
    // Apart from its own frame the sequence is printable ASCII.
    for (char ch : osc.substr(7, osc.size() - 8)) EXPECT_TRUE(ch > 0x20 && ch < 0x7F) << int(ch);
  }
}

}  // namespace
}  // namespace qx::term::ncurses
