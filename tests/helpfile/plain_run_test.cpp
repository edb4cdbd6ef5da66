#include "helpfile/plain_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qx::helpfile {
namespace {

// A 64-byte-aligned copy of text.
struct Aligned {
  explicit Aligned(const std::string& text)
      : p(static_cast<char*>(std::aligned_alloc(64, (text.size() + 63) / 64 * 64)), &std::free) {
    text.copy(p.get(), text.size());
  }
  std::unique_ptr<char, decltype(&std::free)> p;
};

// What a run must give, byte by byte: it stops at the first chunk holding a line that
// starts with ".", and counts the line ends of the chunks before it.
std::pair<std::size_t, std::int64_t> Expected(const std::string& t, std::size_t from, std::size_t to) {
  std::int64_t ends = 0;
  for (std::size_t chunk = from; chunk < to; chunk += 64) {
    std::int64_t here = 0;
    for (std::size_t i = chunk; i < chunk + 64; ++i) {
      const bool afterEnd = t[i - 1] == '\r' || t[i - 1] == '\n';
      if (t[i] == '.' && afterEnd) return {chunk, ends};
      if (t[i] == '\r' || (t[i] == '\n' && t[i - 1] != '\r')) ++here;
    }
    ends += here;
  }
  return {to, ends};
}

using Form = std::size_t (*)(const char*, std::size_t, std::size_t, std::int64_t*);

std::vector<std::pair<const char*, Form>> Forms() {
  std::vector<std::pair<const char*, Form>> forms = {{"chosen", PlainRun}};
#if defined(__SSE2__)
  forms.emplace_back("SSE2", PlainRunSse2);
  if (HasAvx2()) forms.emplace_back("AVX2", PlainRunAvx2);
#endif
  return forms;
}

TEST(PlainRun, EveryFormCountsLineEndsAndStopsAtADottedLineStart) {
  std::vector<std::pair<std::string, std::string>> texts;
  std::mt19937 random(5);
  // Sparse and dense line ends, dots inside lines and, now and then, at a line start;
  // CR LF pairs cut by chunk boundaries included.
  for (const int dense : {0, 1}) {
    for (int k = 0; k < 8; ++k) {
      std::string t(64 * 40, 'a');
      for (std::size_t i = 1; i < t.size(); ++i) {
        const unsigned r = random() % (dense ? 6 : 40);
        if (r == 0) t[i] = '\r';
        if (r == 1) t[i] = '\n';
        if (r == 2 && random() % (k + 1) == 0) t[i] = '.';
      }
      texts.emplace_back("random " + std::to_string(dense) + "/" + std::to_string(k), t);
    }
  }
  std::string crlf;
  while (crlf.size() < 64 * 20) crlf += "some text of a line\r\n";
  texts.emplace_back("CR LF lines, no dots", crlf);
  std::string boundary(64 * 8, 'b');
  boundary[127] = '\r';  // CR LF across a chunk boundary
  boundary[128] = '\n';
  boundary[191] = '\n';  // a dotted line start at the first byte of a chunk
  boundary[192] = '.';
  texts.emplace_back("ends at chunk edges", boundary);

  for (const auto& [what, t] : texts) {
    const Aligned a(t);
    const std::size_t to = t.size() / 64 * 64;
    for (std::size_t from = 64; from < to; from += 64 * 7) {
      const auto [stop, ends] = Expected(t, from, to);
      for (const auto& [form, run] : Forms()) {
        std::int64_t lines = 3;  // added to, not replaced
        EXPECT_EQ(run(a.p.get(), from, to, &lines), stop) << what << ", " << form << ", from " << from;
        EXPECT_EQ(lines, 3 + ends) << what << ", " << form << ", from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace qx::helpfile
