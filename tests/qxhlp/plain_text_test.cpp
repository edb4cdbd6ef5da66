// UTF-8 to code page 437: the code page's own characters as its bytes, others spelled
// plainly, malformed bytes as Latin-1, and never a control byte but the tab.
#include "qxhlp/plain_text.h"

#include <gtest/gtest.h>

namespace qx::qxhlp {
namespace {

TEST(PlainTextTest, Cp437WherePossiblePlainSpellingsElsewhere) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"caf\u00e9 \u00fcber \u00bd \u00b0C \u2591", "caf\x82 \x81" "ber \xab \xf8" "C \xb0"},
      {"\u201cq\u201d \u2018t\u2019 a\u2013b a\u2014b \u2026 \u00a9 \u2022 \u20ac", "\"q\" 't' a-b a--b ... (C) * EUR"},
      {"\u263a \u25ba \u25c4 \u2190", "? > < <-"},  // glyphs of control bytes are not used
      {"\u4e2d", "?"},
      {"tab\there", "tab\there"},
      {std::string("nul\0 bel\a esc\x1b mark\x10\x11 del\x7f", 26), "nul  bel  esc  mark   del "},
      {"\xc2\x9b csi", "  csi"},                // C1 controls too
      {"Latin-1 caf\xe9", "Latin-1 caf\x82"},   // not UTF-8
      {"\xc0\xaf overlong", "A- overlong"},      // overlong UTF-8 is Latin-1 too
      {"\xed\xa0\x80", "\xa1\xff "},              // so is a surrogate
      {"cut \xe2\x80", "cut \x83 "},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ToCp437(in), out) << in;
}

}  // namespace
}  // namespace qx::qxhlp
