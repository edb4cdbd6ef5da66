// Info manuals: the split, compressed fixture read back node by node, and its conversion
// to a help file, with and without the other manual it refers to.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.h"
#include "qxhlp/info_convert.h"
#include "qxhlp/info_file.h"

namespace qx::qxhlp {
namespace {

using support::CurrentTempDir;

// The fixture in the scratch directory, its second sub-file gzip-compressed.
void LayOutFixture(const CurrentTempDir& dir) {
  // Copies under bare file names, so they land in the current directory, which has to be the
  // scratch one by now. The fixture itself stays untouched by the compression and removal below.
  // copy_file throws if the target exists, so lay the fixture out once per directory.
  for (const auto& entry : std::filesystem::directory_iterator(QX_FIXTURES "/info"))
    std::filesystem::copy_file(entry.path(), entry.path().filename());
  const std::string plain = dir.Read("manual.info-2");
  gzFile gz = gzopen("manual.info-2.gz", "wb");
  ASSERT_NE(gz, nullptr);
  // gzwrite returns the count of uncompressed bytes taken, 0 on error, hence the comparison with
  // the plain size.
  ASSERT_EQ(gzwrite(gz, plain.data(), static_cast<unsigned>(plain.size())), static_cast<int>(plain.size()));
  // Closing flushes what zlib still buffers; until then the file on disk may be incomplete.
  gzclose(gz);
  // With the plain copy gone, the second part can be read only through decompression.
  std::filesystem::remove("manual.info-2");
}

// Converts the manuals in the order given and returns the whole help file as text. Both steps
// report to one sink, since a link whose target is absent is reported only when the book is
// written. With null warnings they are dropped.
std::string Converted(const std::vector<InfoManual>& manuals, std::vector<Warning>* warnings = nullptr) {
  HelpBook book;
  const WarningSink sink = [&](const Warning& w) {
    if (warnings) warnings->push_back(w);
  };
  ConvertInfo(manuals, book, sink);
  std::ostringstream out;
  book.Write(out, sink);
  return out.str();
}

TEST(InfoFileTest, ManualNames) {
  // The directory goes, then endings from the right: "find.info-2.gz" loses ".gz", then "-2", then
  // ".info", leaving "find".
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/share/info/coreutils.info.gz", "coreutils"},
      {"find.info-2.gz", "find"},
      {"find.info-2", "find"},
      {"ls", "ls"},
      {"libc.info", "libc"},
      {"odd-2", "odd-2"},  // a dash and digits without ".info" before them
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ManualName(path), name) << path;
}

TEST(InfoFileTest, SplitCompressedManualIsReadNodeByNode) {
  const CurrentTempDir dir;
  LayOutFixture(dir);
  const InfoManual manual = ReadInfoManual("manual.info");
  EXPECT_EQ(manual.name, "manual");
  ASSERT_EQ(manual.nodes.size(), 3u);
  EXPECT_EQ(manual.nodes[0].name, "Top");
  EXPECT_EQ(manual.nodes[0].next, "Invoking");
  // A node of another manual keeps its parentheses as read.
  EXPECT_EQ(manual.nodes[0].up, "(dir)");
  EXPECT_EQ(manual.nodes[1].name, "Invoking");
  EXPECT_EQ(manual.nodes[1].prev, "Top");
  EXPECT_EQ(manual.nodes[2].name, "Index");  // from the compressed sub-file
  EXPECT_NE(manual.nodes[2].body.find("(line 6)"), std::string::npos);
  // An anchor is kept apart from the nodes, with the name of the node that holds it, so a
  // reference to "exit status" can become a link to Invoking.
  ASSERT_EQ(manual.anchors.size(), 1u);
  EXPECT_EQ(manual.anchors[0].name, "exit status");
  EXPECT_EQ(manual.anchors[0].node, "Invoking");
}

TEST(InfoFileTest, MissingSubFileOrNoNodeIsAnError) {
  const CurrentTempDir dir;
  LayOutFixture(dir);
  // manual.info is still there, so the error comes from the part it lists.
  std::filesystem::remove("manual.info-2.gz");
  EXPECT_THROW(ReadInfoManual("manual.info"), std::runtime_error);
  dir.Write("notes.txt", "Just some text.\n");
  EXPECT_THROW(ReadInfoManual("notes.txt"), std::runtime_error);
  EXPECT_THROW(ReadInfoManual("absent.info"), std::runtime_error);
}

TEST(InfoFileTest, QuotedNamesInHeaders) {
  std::vector<InfoNode> nodes;
  std::vector<std::string> subFiles;
  std::vector<InfoAnchor> anchors;
  // The 0x7f bytes quote the name, so its comma and colon do not end it. The literal is split
  // after the first one because the "a" that follows is a hex digit and would join the escape.
  SplitInfoText("\x1f\nFile: m.info,  Node: \x7f" "a, b: c\x7f,  Next: d\n\nText.\n", nodes, subFiles, anchors);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].name, "a, b: c");
  EXPECT_EQ(nodes[0].next, "d");
}

// Top becomes Contents; Next, Prev and Up, menu entries, references (also one that runs
// over a line end, and one to an anchor) and index entries become links named as their
// targets; tabs are expanded at the source's stops, UTF-8 written in code page 437 or
// spelled plainly, and a text line that would read as a header is kept as text.
constexpr std::string_view kManual =
    ".TOPIC:\r\nContents\r\n"
    "Next: \x11Invoking\x10\r\n"
    "\r\n"
    "The Manual\r\n"
    "**********\r\n"
    "\r\n"
    "This manual tests the converter.  See \x11Invoking\x10, and see the exit status: \x11Invoking\x10.\r\n"
    "for what it returns, or see \x11ls invocation\x10.\r\n"
    "\r\n"
    "* Menu:\r\n"
    "\r\n"
    "* \x11Invoking\x10            Running it.\r\n"
    "* The index: \x11Index\x10     Every entry.\r\n"
    "\r\n"
    ".TOPIC:\r\nInvoking\r\n"
    "Next: \x11Index\x10  Prev: \x11" "Contents\x10  Up: \x11" "Contents\x10\r\n"
    "\r\n"
    "1 Invoking\r\n"
    "==========\r\n"
    "\r\n"
    "The exit status is 0.\r\n"
    "        A tabbed line.\r\n"
    "\"Quotes\" -- and 'ticks' ... caf\x82 x ?\r\n"
    " .TOPIC:\r\n"
    ".TOPIC:\r\nIndex\r\n"
    "Prev: \x11Invoking\x10  Up: \x11" "Contents\x10\r\n"
    "\r\n"
    "Index\r\n"
    "*****\r\n"
    "\r\n"
    "* Menu:\r\n"
    "\r\n"
    "* exit status: \x11Invoking\x10             (line 6)\r\n"
    "* invoking: \x11Invoking\x10             (line 3)\r\n"
    "\r\n";

// Contents belongs to the first manual's top, so the second manual's top topic is named after the
// manual, and links to it are spelled that way.
constexpr std::string_view kCoreutils =
    ".TOPIC:\r\ncoreutils\r\n"
    "Next: \x11ls invocation\x10\r\n"
    "\r\n"
    "Core\r\n"
    "****\r\n"
    "\r\n"
    "* Menu:\r\n"
    "\r\n"
    "* \x11ls invocation\x10       Listing.\r\n"
    "* Invoking: \x11Invoking\x10  The other manual.\r\n"
    "\r\n"
    ".TOPIC:\r\nls invocation\r\n"
    "Prev: \x11" "coreutils\x10  Up: \x11" "coreutils\x10\r\n"
    "\r\n"
    "ls lists.\r\n";

TEST(InfoConvertTest, ManualsConvertedTogetherLinkToEachOther) {
  const CurrentTempDir dir;
  LayOutFixture(dir);
  std::vector<Warning> warnings;
  // The order matters: the first manual supplies Contents. It also refers forward to a topic of
  // the second, which resolves because links are looked up once all topics are in.
  const std::string out = Converted({ReadInfoManual("manual.info"), ReadInfoManual("coreutils.info")}, &warnings);
  EXPECT_EQ(out, std::string(kManual) + std::string(kCoreutils));
  EXPECT_TRUE(warnings.empty());
}

TEST(InfoConvertTest, ReferenceToAManualNotConvertedIsPlainText) {
  const CurrentTempDir dir;
  LayOutFixture(dir);
  std::vector<Warning> warnings;
  // coreutils.info lies in the directory here too; what counts is the list of manuals passed, not
  // the files at hand.
  const std::string out = Converted({ReadInfoManual("manual.info")}, &warnings);
  std::string expected(kManual);
  const std::string link = "\x11ls invocation\x10";
  // The one difference from the joint conversion: the link marks go, and the target is spelled
  // with its manual in parentheses.
  expected.replace(expected.find(link), link.size(), "(coreutils)ls invocation");
  EXPECT_EQ(out, expected);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, "reference to a manual not converted");
  EXPECT_EQ(warnings[0].detail, "(coreutils)ls invocation");
}

TEST(InfoConvertTest, ReferencesThatAreNotQuiteReferences) {
  const auto convert = [](std::string body) {
    // A manual built in memory with a single node. Its three empty fields are the neighbours, so
    // no line of Next, Prev and Up precedes the body.
    InfoManual m{"m", {{"Top", "", "", "", std::move(body)}}, {}, {}};
    std::vector<Warning> warnings;
    const std::string out = Converted({m}, &warnings);
    // The header line ".TOPIC:\r\n" takes 9 bytes, so the search starts at the name. For
    // "Contents" it finds the line end at 17, and the text starts at 19.
    return out.substr(out.find("\r\n", 9) + 2);  // the text lines
  };
  // In the last case 0x10 and 0x11 would read as link marks in the help file, so each of the three
  // control bytes becomes a blank: with the two blanks around them, five.
  const std::pair<const char*, const char*> cases[] = {
      {"A *note without a colon\n\nends at the paragraph.\n",
       "A *note without a colon\r\n\r\nends at the paragraph.\r\n"},
      {"Stars * and *notes stay.\n", "Stars * and *notes stay.\r\n"},
      {"*note Top::\n", "see \x11" "Contents\x10\r\n"},
      {"*note Label: display-charset:utf-8: x, then\n",
       "see Label: display-charset:utf-8: x, then\r\n"},  // no such node
      {"(*note Top::)\n", "(see \x11" "Contents\x10)\r\n"},
      {"Bad \x01\x10\x11 bytes\n", "Bad     bytes\r\n"},
  };
  for (const auto& [body, text] : cases) EXPECT_EQ(convert(body), text) << body;
}

}  // namespace
}  // namespace qx::qxhlp
