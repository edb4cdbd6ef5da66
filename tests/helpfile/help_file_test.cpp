// A help file opened once: its encoding from its first bytes, its topic table read from
// its first line on, and its text printed as the viewer shows it.
#include "helpfile/help_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

// The mark counts only when all three bytes open the file. Otherwise they stay part of the first
// line, which then is no exact header, so the last two cases find no topic.
TEST(HelpFile, TheByteOrderMarkMakesItUtf8) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* what;
    std::string bytes;
    lang::Encoding encoding;
    std::int64_t topics;
    std::string first;            // the first topic's name
    std::int64_t textStart = 0;   // and where its text starts
  } cases[] = {
      {"empty", "", lang::Encoding::CodePage437, 0, ""},
      {"code page 437", ".TOPIC:\r\nCaf\x82\r\nx\r\n", lang::Encoding::CodePage437, 1, "Caf\x82", 16},
      {"the mark, then a header", bom + ".TOPIC:\r\nCaf\xC3\xA9\r\nx\r\n", lang::Encoding::Utf8, 1, "Caf\xC3\xA9", 20},
      {"the mark alone", bom, lang::Encoding::Utf8, 0, ""},
      {"the mark, then a preamble", bom + "pre\r\n.TOPIC:\nContents\n", lang::Encoding::Utf8, 1, "Contents", 26},
      {"two bytes of the mark", "\xEF\xBB.TOPIC:\r\nA\r\n", lang::Encoding::CodePage437, 0, ""},
      {"the mark after the first byte", " " + bom + ".TOPIC:\r\nA\r\n", lang::Encoding::CodePage437, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile file(c.bytes);
    HelpFile help(file.fd());
    EXPECT_EQ(help.Encoding(), c.encoding);
    EXPECT_EQ(help.Topics().Count(), c.topics);
    // Topics are numbered from 1, so without one there is no entry to compare, and the case's
    // textStart stays unused.
    if (c.topics > 0) {
      EXPECT_EQ(help.Topics()[1].name, c.first);
      EXPECT_EQ(help.Topics()[1].textStart, c.textStart);
    }
  }
}

TEST(HelpFile, NamesLookedUpAndPrintedInTheFilesEncoding) {
  const TempFile utf8("\xEF\xBB\xBF.TOPIC:\r\nCaf\xC3\xA9 \x11\r\nx\r\n");
  HelpFile unicode(utf8.fd());
  // Case is folded by the file's encoding: C3 89 is the capital of C3 A9 here, as 90 is of 82 in
  // code page 437 below.
  EXPECT_EQ(unicode.Topics().Lookup("CAF\xC3\x89 \x11"), 1);
  // The name keeps its raw byte 0x11; only printing turns it into U+25C4, in both encodings.
  EXPECT_EQ(Printable(unicode.Topics()[1].name, unicode.Encoding()), "Caf\u00E9 \u25C4");
  const TempFile cp437(".TOPIC:\r\nCaf\x82 \x11\r\nx\r\n");
  HelpFile dos(cp437.fd());
  EXPECT_EQ(dos.Topics().Lookup("CAF\x90 \x11"), 1);
  EXPECT_EQ(Printable(dos.Topics()[1].name, dos.Encoding()), "Caf\u00E9 \u25C4");
  EXPECT_EQ(HelpFile().Topics().UpperBound(), TopicTable::kGrowth);
}

}  // namespace
}  // namespace qx::helpfile
