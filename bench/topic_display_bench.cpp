// Showing a topic: one pass over its own bytes that indexes its lines, and the rows of
// its first page read from there. The cost of showing follows the topic's lines, not the
// file's size; the cost of a page is the same anywhere in a topic of any length.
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
const std::int64_t kTextStart = static_cast<std::int64_t>(std::string(".TOPIC:\r\nLong topic\r\n").size()) + 1;

// One file per topic size, shared by the runs of that size.
const ScratchFile& TopicFile(int lines) {
  static std::map<int, std::unique_ptr<ScratchFile>> files;
  auto& file = files[lines];
  if (!file) file = std::make_unique<ScratchFile>(TopicBytes("Long topic", lines, 7));
  return *file;
}

void DrawRows(helpfile::TopicText& text, std::int64_t top) {
  for (int row = 0; row < kPageRows; ++row)
    benchmark::DoNotOptimize(help::PageRow(text.Line(top + row), 1, kPageColumns, lang::Encoding::CodePage437));
}

void ShowTopic(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ScratchFile& file = TopicFile(count);
  for (auto _ : state) {
    // The first page, then the rest of the topic, as the help window takes them.
    helpfile::TopicText text(file.fd(), kTextStart, kPageRows);
    DrawRows(text, 1);
    text.IndexAll();
    benchmark::DoNotOptimize(text.Widest());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
  state.counters["lines"] = count;
}
BENCHMARK(ShowTopic)->Arg(1000)->Arg(10000)->Arg(70000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A page anywhere in the topic, as Ctrl+End or a drag of the scroll bar asks for it: the
// first and the last page in turn, so that each is read from the file again.
void DrawPage(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  helpfile::TopicText text(TopicFile(count).fd(), kTextStart);
  std::int64_t top = 1;
  for (auto _ : state) {
    DrawRows(text, top);
    top = top == 1 ? count - kPageRows + 1 : 1;
  }
}
BENCHMARK(DrawPage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qx::bench
