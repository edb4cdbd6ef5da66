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

// What a search must give, line by line: the lines split as the file's lines end (CR LF,
// CR, LF), each line's matches as one line matches, turned into shown columns.
std::vector<TopicMatch> Expected(const std::string& file, std::size_t from, std::int64_t count,
                                 const TextQuery& query) {
  std::vector<TopicMatch> out;
  std::size_t p = from;
  for (std::int64_t line = 1; line <= count && p < file.size(); ++line) {
    std::size_t end = file.find_first_of("\r\n", p);
    if (end == std::string::npos) end = file.size();
    const std::string_view text(file.data() + p, end - p);
    // Columns before each byte, and after the last, as the shown line has them.
    std::vector<std::int32_t> before(1, 0);
    for (const char c : text) before.push_back(before.back() + (c == '\t' ? 4 - (before.back() + 1) % 4 : 1));
    std::string shown(text);
    ExpandTabs(shown);
    EXPECT_EQ(static_cast<std::size_t>(before.back()), shown.size());
    for (const MatchSpan& s : query.MatchesIn(text)) {
      out.push_back({static_cast<std::int32_t>(line), before[s.begin] + 1, before[s.end] - before[s.begin]});
    }
    p = end + (end < file.size() && file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n' ? 2 : 1);
  }
  return out;
}

std::vector<TopicMatch> Search(const std::string& file, std::size_t from, std::int64_t count,
                               const std::string& query, lang::Encoding encoding = lang::Encoding::CodePage437) {
  const TempFile f(file);
  return FindInTopic(f.fd(), static_cast<std::int64_t>(from) + 1, count, TextQuery(query), encoding);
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
      const TextQuery query(q);
      for (const std::int64_t count : {std::int64_t{1} << 40, std::int64_t{3000}}) {
        const auto expected = Expected(file, 0, count, query);
        const auto found = Search(file, 0, count, q);
        ASSERT_EQ(found.size(), expected.size()) << "round " << round << " query '" << q << "'";
        EXPECT_TRUE(found == expected) << "round " << round << " query '" << q << "'";
      }
    }
  }
}

TEST(CandidateFilter, EveryByteThatCanStandBeforeAMarkInAMatchIsLetThrough) {
  // Bytes from many rows of the byte table: more different rows than the table has bits.
  const std::string wide = "az09 .\x84\x8E\x94\x99\xA0\xB5\xC6\xD0\xE4\xF0\x10x";
  for (const std::string& q : {std::string("valve"), std::string("see keys"), wide}) {
    const TextQuery query(q);
    const CandidateFilter filter(query);
    const std::string head = query.Needle().substr(0, query.Needle().size() - 1);
    int through = 0;
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      const bool inHead = head.find(static_cast<char>(query.Fold(byte))) != std::string::npos;
      if (inHead) {
        EXPECT_TRUE(filter.MayBeBeforeMark(byte)) << q << ": byte " << c;
      }
      through += filter.MayBeBeforeMark(byte);
    }
    if (q != wide) {
      EXPECT_LT(through, 20) << q << ": the table lets few others through";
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
