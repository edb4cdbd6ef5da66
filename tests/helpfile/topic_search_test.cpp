#include "helpfile/topic_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "helpfile/line_blocks.h"
#include "helpfile/plain_run.h"
#include "helpfile/search_masks.h"
#include "helpfile/topic_text.h"
#include "platform/lang/text.h"
#include "platform/lang/utf8.h"
#include "support/search_model.h"
#include "support/temp_dir.h"

namespace qx::helpfile {
namespace {

using support::TempFile;

std::string Show(const std::vector<TopicMatch>& matches) {
  std::string s;
  for (const auto& m : matches)
    s += std::to_string(m.line) + ":" + std::to_string(m.column) + "+" + std::to_string(m.width) + " ";
  return s;
}

std::vector<TopicMatch> Search(const std::string& file, std::size_t from, std::int64_t count,
                               const std::string& query, lang::Encoding encoding = lang::Encoding::CodePage437) {
  const TempFile f(file);
  return FindInTopic(f.fd(), static_cast<std::int64_t>(from) + 1, count, TextQuery(query, encoding));
}

TEST(FindInTopic, ShowsMatchesWhereTheTextShowsThem) {
  const std::string topic = "Valve\r\n\tvalve\r\nsee \x11Valve\x10 and\tvalve\r\nno\r\n";
  EXPECT_EQ(Show(Search(topic, 0, 4, "valve")), "1:1+5 2:4+5 3:6+5 3:20+5 ");
  // A match across a link's marks is as wide as the screen shows it, marks included.
  EXPECT_EQ(Show(Search(topic, 0, 4, "see valve")), "3:1+10 ");
}

// In UTF-8 a tab reaches its stop by the columns shown, so the places of a match are
// those of the line as the topic text expands it, whatever the characters before it.
TEST(FindInTopic, Utf8MatchesAreWhereTheExpandedLineHasThem) {
  const struct {
    const char* line;
    const char* query;
  } cases[] = {
      {"\xC3\xA9\tx", "x"},                    // é, a tab of two columns
      {"\xE4\xB8\xAD\tx", "x"},                // a wide character, a tab of one column
      {"a\xCC\x81\t\tx", "x"},                // a combining mark takes no column
      {"\xD4\xD4\xFF\t\xC3\xA9t\xC3\xA9", "\xC3\xA9t"},  // bytes that are no character, each a column
      {"\t\xC3\xA9\tab\tab", "ab"},             // two matches on the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string shown = c.line;
    ExpandTabs(shown, lang::Encoding::Utf8);
    std::string expected;
    for (std::size_t at = shown.find(c.query); at != std::string::npos; at = shown.find(c.query, at + 1))
      expected += "1:" + std::to_string(at + 1) + "+" + std::to_string(std::string(c.query).size()) + " ";
    EXPECT_EQ(Show(Search(std::string(c.line) + "\r\n", 0, 1, c.query, lang::Encoding::Utf8)), expected);
  }
}

// A line that runs on through many parts of the scan, and many reads: its matches keep
// their columns, tabs and UTF-8 characters before them included, wherever the parts and
// the reads cut it (within a character's bytes too).
TEST(FindInTopic, ColumnsAlongALineOfManyParts) {
  for (const auto encoding : {lang::Encoding::CodePage437, lang::Encoding::Utf8}) {
    std::string line;
    for (int k = 0; line.size() < 3 * 1024 * 1024; ++k) {
      line += k % 3 == 0 ? "\t" : "";
      line += k % 7 == 0 ? "\xE4\xB8\xAD" : "\xC3\xA9";
      line += std::string(static_cast<std::size_t>(k % 5), 'x');
      if (k % 5000 == 0) line += "valve";
    }
    const std::string file = "first\r\n" + line + "\r\nvalve last\r\n";
    const auto expected = support::TopicByLines(file, 0, 3, "valve", encoding);
    ASSERT_GT(expected.size(), 100u);
    EXPECT_TRUE(Search(file, 0, 3, "valve", encoding) == expected) << static_cast<int>(encoding);
  }
}

TEST(FindInTopic, OnlyTheTopicsLines) {
  // The lines after the topic's last belong to the next header and topic; the lines
  // before it to the header and name.
  const std::string file = ".TOPIC:\r\nvalve\r\nvalve one\r\nvalve two\r\n.TOPIC:\r\nvalve\r\nvalve\r\n";
  const std::size_t text = file.find("valve one");
  EXPECT_EQ(Show(Search(file, text, 2, "valve")), "1:1+5 2:1+5 ");
  EXPECT_EQ(Show(Search(file, text, 1, "valve")), "1:1+5 ");
  EXPECT_EQ(Show(Search(file, text, 0, "valve")), "");
  // A topic that the end of the file cuts short, its last line without a line end.
  EXPECT_EQ(Show(Search("a valve", 0, 5, "valve")), "1:3+5 ");
}

TEST(FindInTopic, LineEndsOfEveryKindCountLines) {
  const std::string file = "x\ry\r\n\r\nx\n\nx\n\rx";
  EXPECT_EQ(Show(Search(file, 0, 9, "x")), "1:1+1 4:1+1 6:1+1 8:1+1 ");
}

// Random text of the shapes that matter to the vector scan: query words with their
// first and last bytes in either case, link marks in and around them, tabs, every kind
// of line end (CR LF split by chunks and blocks), dotted line starts, and now and then a
// line longer than a whole block.
constexpr const char* kPieces[] = {"valve", "VALVE", "Valve", "va", "lve", "\x11", "\x10", " ",
                                   "\t",    "\r\n",  "\r",    "\n", ".", "aa", "a",  "vv", "ev"};

std::string RandomPiece(std::mt19937& random) { return kPieces[random() % (sizeof kPieces / sizeof kPieces[0])]; }

std::string RandomTopic(std::mt19937& random, std::size_t bytes) {
  std::string t;
  while (t.size() < bytes) {
    t += RandomPiece(random);
    if (random() % 4000 == 0) t += std::string(LineBlocks::kBlockSize + random() % 1000, 'a') + "valve";
  }
  return t;
}

TEST(FindInTopic, AgreesWithMatchingLineByLine) {
  std::mt19937 random(11);
  const char* queries[] = {"valve", "Valve", "a", "aa", "v a", "e\tv", "ve va", "valve valve", "l", ". v"};
  for (int round = 0; round < 6; ++round) {
    const std::string file = RandomTopic(random, 200000 + random() % 300000);
    for (const char* q : queries) {
      for (const std::int64_t count : {std::int64_t{1} << 40, std::int64_t{3000}}) {
        const auto expected = support::TopicByLines(file, 0, count, q);
        const auto found = Search(file, 0, count, q);
        ASSERT_EQ(found.size(), expected.size()) << "round " << round << " query '" << q << "'";
        EXPECT_TRUE(found == expected) << "round " << round << " query '" << q << "'";
      }
    }
  }
}

// UTF-8 text of the shapes that matter: characters whose forms differ in length (the
// Kelvin sign, ẞ), accented letters in either case, combining marks, wide characters,
// bytes that are no character (a lone first byte, a lone continuation byte, a byte that
// is never in UTF-8) beside U+FFFD itself, marks inside a character's bytes, tabs and
// every kind of line end, and now and then a line longer than a block.
constexpr const char* kUtf8Pieces[] = {
    "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\x89", "e\xCC\x81", "E", "\xE2\x84\xAA", "k", "K", "\xC3\x9F",
    "\xE1\xBA\x9E", "\xCF\x83", "\xCE\xA3", "\xCF\x82", "\xC3", "\xA9", "\xFF", "\xEF\xBF\xBD", "\xE4\xB8\xAD", "t",
    "\x11", "\x10", " ", "\t", "\r\n", "\r", "\n", "."};

std::string RandomUtf8Topic(std::mt19937& random, std::size_t bytes) {
  std::string t;
  while (t.size() < bytes) {
    t += kUtf8Pieces[random() % (sizeof kUtf8Pieces / sizeof kUtf8Pieces[0])];
    if (random() % 3000 == 0) t += std::string(LineBlocks::kBlockSize + random() % 1000, 'k') + "\xC3\xA9t\xC3\xA9";
  }
  return t;
}

TEST(FindInTopic, Utf8AgreesWithMatchingByCharacters) {
  std::mt19937 random(23);
  const char* queries[] = {"\xC3\xA9t\xC3\xA9", "\xC3\x89t", "k", "kk", "\xC3\x9F", "\xCF\x83\xCF\x82", "e\xCC\x81",
                           "\xC3", "\xA9", "\xFF", "\xC3\xA9 t", "\xE4\xB8\xADt", "t\tk"};
  for (int round = 0; round < 4; ++round) {
    const std::string file = RandomUtf8Topic(random, 100000 + random() % 200000);
    for (const char* q : queries) {
      const auto expected = support::TopicByLines(file, 0, std::int64_t{1} << 40, q, lang::Encoding::Utf8);
      const auto found = Search(file, 0, std::int64_t{1} << 40, q, lang::Encoding::Utf8);
      ASSERT_EQ(found.size(), expected.size()) << "round " << round << " query '" << q << "'";
      EXPECT_TRUE(found == expected) << "round " << round << " query '" << q << "'";
    }
  }
}

// The bytes that can stand just before a mark inside a match, found from the model's
// units: in code page 437 every byte that is the same letter as one of the query's but
// its last; in UTF-8 the last byte of every character that folds as one of them does
// (the Kelvin sign for k), or is it when case counts.
ByteSet BytesBeforeMark(const std::string& typed, lang::Encoding encoding) {
  std::vector<support::ModelUnit> head;
  for (const auto& u : support::ModelUnits(typed, encoding))
    if (u.value != 16 && u.value != 17) head.push_back(u);
  const bool caseCounts = support::ModelCaseCounts(head, encoding);
  head.pop_back();
  ByteSet bytes;
  if (encoding == lang::Encoding::CodePage437) {
    for (int c = 0; c < 256; ++c) {
      for (const auto& h : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (caseCounts ? byte == h.value : lang::UpperChar(byte) == lang::UpperChar(static_cast<unsigned char>(h.value)))
          bytes.set(static_cast<std::size_t>(c));
      }
    }
    return bytes;
  }
  for (const auto& h : head) {
    if (h.byte) bytes.set(h.value);
  }
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const char32_t folded = lang::utf8::Fold(c);
    for (const auto& h : head) {
      if (h.byte || (caseCounts ? c != h.value : folded != lang::utf8::Fold(h.value))) continue;
      std::string form;
      lang::utf8::Append(form, c);
      bytes.set(static_cast<unsigned char>(form.back()));
    }
  }
  return bytes;
}

TEST(CandidateFilter, EveryByteThatCanStandBeforeAMarkInAMatchIsLetThrough) {
  // Bytes from many rows of the byte table: more different rows than the table has bits.
  const std::string wide = "az09 .\x84\x8E\x94\x99\xA0\xB5\xC6\xD0\xE4\xF0\x10x";
  const struct {
    std::string query;
    lang::Encoding encoding;
    bool few;  // the table lets few others through
  } cases[] = {
      {"valve", lang::Encoding::CodePage437, true},
      {"see keys", lang::Encoding::CodePage437, true},
      {wide, lang::Encoding::CodePage437, false},
      {"\xC3\xA9t\xC3\xA9", lang::Encoding::Utf8, true},          // été
      {"kelvin", lang::Encoding::Utf8, true},                      // k, K and the Kelvin sign
      {"\xCE\xA3\xCF\x83\xCF\x82", lang::Encoding::Utf8, true},    // Σσς: case counts
      {"\xC3\xA9\xFFx", lang::Encoding::Utf8, true},               // a byte that is no character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const TextQuery query(c.query, c.encoding);
    const CandidateFilter filter(query);
    const ByteSet expected = BytesBeforeMark(c.query, c.encoding);
    int through = 0;
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      if (expected[byte]) {
        EXPECT_TRUE(filter.MayBeBeforeMark(byte)) << "byte " << b;
      }
      through += filter.MayBeBeforeMark(byte);
    }
    if (c.few) {
      EXPECT_LT(through, 20);
    }
  }
}

using RunForm = RunResult (*)(const char*, std::size_t, std::size_t, const CandidateFilter&, const RunLimits&,
                              ChunkEvents*);

TEST(SearchRun, EveryFormNotesTheChunksTheBytesSay) {
  std::vector<std::pair<const char*, RunForm>> forms = {{"chosen", SearchRun}};
#if defined(__SSE2__)
  forms.emplace_back("SSE2", SearchRunSse2);
  if (HasAvx2()) forms.emplace_back("AVX2", SearchRunAvx2);
#endif
  std::mt19937 random(3);
  for (const char* q : {"valve", "ve va", "a", "e\tv"}) {
    const TextQuery query(q);
    const CandidateFilter filter(query);
    for (int round = 0; round < 20; ++round) {
      // Sparse pieces in filler, so that runs pass many chunks between the noted ones.
      constexpr std::size_t kSize = 64 * 200;
      std::string text(kSize + 128, 'x');
      for (int k = 0; k < 12; ++k) {
        const std::string piece = RandomPiece(random) + RandomPiece(random);
        text.replace(64 + random() % (kSize - 64), piece.size(), piece);
      }
      alignas(64) static char b[kSize + 256];
      text.copy(b, text.size());
      for (const bool dots : {false, true}) {
        for (const std::int64_t limit : {std::int64_t{-1}, std::int64_t{3}}) {
          // What the run must note, chunk by chunk.
          std::vector<ChunkEvents> expected;
          RunResult want;
          for (std::size_t chunk = 64; chunk < kSize; chunk += 64) {
            SearchMasks e = PortableSearchMasks(b, chunk, filter);
            // A run for whole files looks out for dots and counts no lines; one for a
            // topic the other way round.
            if (dots) e.ends = 0; else e.dots = 0;
            const int ends = std::popcount(e.ends);
            want.reachedLimit = limit >= 0 && want.lines + ends >= limit;
            if (want.reachedLimit || e.candidates || e.marks || (dots && e.dots)) expected.push_back({chunk, want.lines, e});
            if (want.reachedLimit) break;
            want.lines += ends;
          }
          for (const auto& [name, run] : forms) {
            SCOPED_TRACE(std::string(name) + " '" + q + "' round " + std::to_string(round));
            std::vector<ChunkEvents> noted(kSize / 64);
            const RunResult got = run(b, 64, kSize, filter, {dots, limit}, noted.data());
            EXPECT_EQ(got.lines, want.lines);
            EXPECT_EQ(got.reachedLimit, want.reachedLimit);
            ASSERT_EQ(got.noted, expected.size());
            for (std::size_t k = 0; k < got.noted; ++k) {
              EXPECT_EQ(noted[k].chunk, expected[k].chunk);
              EXPECT_EQ(noted[k].linesBefore, expected[k].linesBefore);
              EXPECT_TRUE(noted[k].masks == expected[k].masks) << "at " << expected[k].chunk;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qx::helpfile
