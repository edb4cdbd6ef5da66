// Every number on screen passes through NumberToText.
#include <benchmark/benchmark.h>

#include "platform/lang/number.h"

namespace qx::bench {
namespace {

void NumberToText(benchmark::State& state) {
  static constexpr double kValues[] = {0.0, 1500.0, -0.5, 3.14159265358979, 1e15, 1.0 / 3.0, -2.5e-7, 123456789012345.0};
  // One iteration converts the whole list, so the time per iteration covers eight numbers.
  for (auto _ : state)
    for (const double v : kValues) benchmark::DoNotOptimize(lang::NumberToText(v));
  // An item is a single number: 1000 iterations count as 8000 items in the reported rate.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(std::size(kValues)));
}
BENCHMARK(NumberToText);

}  // namespace
}  // namespace qx::bench
