// Topic lookup by name, letter case ignored: independent of the number of topics.
#include <benchmark/benchmark.h>

#include <string>

#include "help_content.h"
#include "helpfile/topic_table.h"
#include "platform/lang/text.h"

namespace qx::bench {
namespace {

helpfile::TopicTable Table(int topics) {
  helpfile::TopicTable table;
  for (int i = 0; i < topics; ++i) table.AddTopic(TopicName(i), 100 + i);
  table.Cut();
  return table;
}

std::string Lower(std::string s) {
  for (char& c : s) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// range(0): topics; range(1): 0 the first topic, 1 the last, 2 a name not there.
void Lookup(benchmark::State& state) {
  const int topics = static_cast<int>(state.range(0));
  helpfile::TopicTable table = Table(topics);
  const std::string name = state.range(1) == 0 ? Lower(TopicName(0))
                           : state.range(1) == 1 ? Lower(TopicName(topics - 1))
                                                 : std::string("no such topic");
  for (auto _ : state) benchmark::DoNotOptimize(table.Lookup(name));
}
BENCHMARK(Lookup)->ArgsProduct({{1000, 40000}, {0, 1, 2}})->ArgNames({"topics", "which"});

}  // namespace
}  // namespace qx::bench
