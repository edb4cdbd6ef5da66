// Digits pasted into the calculator: each one goes through the whole window, its key
// trap, the readout and a frame of the screen, as typed keys do. Entry has no limit on
// its digits, so each must cost the same however many came before it.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/calc.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/runtime.h"

namespace qx::bench {
namespace {

void PasteDigits(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('1' + i % 9);
  for (auto _ : state) {
    calc::Calculator calculator;
    const calc::CalcHandlers handlers(calculator);
    term::VirtualTerminal vt(80, 25);
    ui::Runtime runtime(vt, vt);
    handlers.Register(runtime);
    vt.Type(digits).Alt('h');
    calc::frmCalc->Show(true);
    benchmark::DoNotOptimize(vt.Screen());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
  state.SetComplexityN(static_cast<std::int64_t>(count));
}
BENCHMARK(PasteDigits)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qx::bench
