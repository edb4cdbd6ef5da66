// Whole-file registration: the scan that fills the topic table, on warm files. (At
// start-up only the first topic is read; this is what the Index costs.)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "help_content.h"
#include "helpfile/topic_table.h"
#include "microbench_files.h"

namespace qx::bench {
namespace {

struct SeriesStep {
  const char* label;
  std::uint64_t bytes;
};
// About 17 KB per topic, as in the side-by-side files. Every size is well beyond the
// processor's caches, so that the cost per byte compares like with like.
constexpr SeriesStep kSeries[] = {{"64MB", 64ull << 20}, {"192MB", 192ull << 20}};

void WholeFileScan(benchmark::State& state, const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    state.SkipWithError(("cannot open " + path).c_str());
    return;
  }
  struct stat st {};
  fstat(fd, &st);
  // The table's heap, measured once outside the timed loop; large blocks are mapped.
  const auto heap = [] {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
  };
  const std::size_t heapBefore = heap();
  double tableBytes = 0;
  std::int64_t topics = 0;
  {
    helpfile::TopicTable table(fd);
    topics = table.Count();
    tableBytes = static_cast<double>(heap() - heapBefore);
  }
  for (auto _ : state) {
    // The whole table, as the Index needs it: the registration scan to the end.
    helpfile::TopicTable table(fd);
    benchmark::DoNotOptimize(table.Count());
  }
  close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * st.st_size);
  state.counters["topics"] = static_cast<double>(topics);
  state.counters["table_bytes_per_topic"] = tableBytes / static_cast<double>(topics);
}

}  // namespace

std::vector<NamedFile> ScanFiles(const std::string& directory) {
  std::vector<NamedFile> files;
  for (const auto& step : kSeries) {
    const std::string path = directory + "/" + step.label + ".HLP";
    WriteHelpFiles({step.bytes, static_cast<int>(step.bytes / 17000) + 1, 600}, path, "");
    files.push_back({step.label, path});
  }
  if (const char* given = std::getenv("QX_BENCH_HELP_FILES")) {
    std::string list = given;
    for (std::size_t start = 0; start < list.size();) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      const std::string item = list.substr(start, end - start);
      const std::size_t eq = item.find('=');
      if (eq == std::string::npos) throw std::runtime_error("QX_BENCH_HELP_FILES: label=path expected");
      files.push_back({item.substr(0, eq), item.substr(eq + 1)});
      start = end + 1;
    }
  }
  return files;
}

void RegisterScanBenchmarks(const std::vector<NamedFile>& files) {
  for (const auto& file : files)
    benchmark::RegisterBenchmark(("WholeFileScan/" + file.label).c_str(), WholeFileScan, file.path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace qx::bench
