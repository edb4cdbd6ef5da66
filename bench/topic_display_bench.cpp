// Showing a topic: one seek and one read of its own lines with tabs expanded, then the
// rows of one page. The cost should follow the topic's lines, not the file's size.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "help/page.h"
#include "help_content.h"
#include "helpfile/topic_text.h"
#include "scratch_file.h"

namespace qx::bench {
namespace {

constexpr int kPageRows = 15, kPageColumns = 75;

// One file per topic size, shared by the runs of that size.
const ScratchFile& TopicFile(int lines) {
  static std::map<int, std::unique_ptr<ScratchFile>> files;
  auto& file = files[lines];
  if (!file) file = std::make_unique<ScratchFile>(TopicBytes("Long topic", lines, 7));
  return *file;
}

void ShowTopic(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ScratchFile& file = TopicFile(count);
  const std::int64_t textStart = static_cast<std::int64_t>(std::string(".TOPIC:\r\nLong topic\r\n").size()) + 1;
  std::vector<std::string> lines;
  for (auto _ : state) {
    const std::int64_t longest = helpfile::ReadTopicLines(file.fd(), textStart, count, lines);
    for (int row = 1; row <= kPageRows; ++row) benchmark::DoNotOptimize(help::PageRow(lines[static_cast<std::size_t>(row)], 1, kPageColumns, lang::Encoding::CodePage437));
    benchmark::DoNotOptimize(longest);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
  state.counters["lines"] = count;
}
BENCHMARK(ShowTopic)->Arg(1000)->Arg(10000)->Arg(70000)->Unit(benchmark::kMicrosecond);

// Drawing one page from lines already in memory: constant in the topic's length.
void DrawPage(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> lines;
  helpfile::ReadTopicLines(TopicFile(count).fd(), static_cast<std::int64_t>(std::string(".TOPIC:\r\nLong topic\r\n").size()) + 1, count, lines);
  int top = 1;
  for (auto _ : state) {
    for (int row = 0; row < kPageRows; ++row)
      benchmark::DoNotOptimize(help::PageRow(lines[static_cast<std::size_t>(top + row)], 1, kPageColumns, lang::Encoding::CodePage437));
    top = top + kPageRows + kPageRows > count ? 1 : top + kPageRows;
  }
}
BENCHMARK(DrawPage)->Arg(1000)->Arg(70000);

}  // namespace
}  // namespace qx::bench
