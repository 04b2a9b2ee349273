// The spin's drawing work against references measured in the same run:
// a whole-page flood fill against writing the page with std::memset, the
// cabinet picture, and one whole unpaced game of one round against the page fill.
// Each benchmark reports its ratio as the counter `x_ref`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "game/cabinet.h"
#include "game/round.h"
#include "host/scripted/scripted_host.h"
#include "screen/primitives.h"
#include "screen/screen.h"

namespace spiel {
namespace {

constexpr size_t kPageBytes = 640 * 350;

// Mean nanoseconds of one call, after a warm-up.
template <typename F>
double nanosecondsPerCall(F&& call, int repetitions) {
  for (int i = 0; i < repetitions / 10 + 1; ++i) call();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repetitions; ++i) call();
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / repetitions;
}

double memsetPage() {
  std::vector<uint8_t> page(kPageBytes);
  uint8_t value = 0;
  return nanosecondsPerCall(
      [&] {
        std::memset(page.data(), ++value, kPageBytes);
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
      },
      4000);
}

Display cleared640x350() { return Display(DisplayMode::Mode9); }

// Each call fills the whole page: it alternates between two colours, each
// fill spreading through every colour but its own.
struct PageFill {
  Display page = cleared640x350();
  FillStack stack;
  bool odd = false;
  void operator()() {
    const int colour = (odd = !odd) ? 3 : 4;
    floodFillPixels(page, 1, 1, colour, colour, stack);
    benchmark::DoNotOptimize(page.pixels().data());
    benchmark::ClobberMemory();
  }
};

double pageFill() {
  PageFill fill;
  return nanosecondsPerCall(fill, 2000);
}

void reportRatio(benchmark::State& state, double ownNanoseconds, double referenceNanoseconds) {
  state.counters["x_ref"] = ownNanoseconds / referenceNanoseconds;
}

void BM_MemsetPage(benchmark::State& state) {
  std::vector<uint8_t> page(kPageBytes);
  uint8_t value = 0;
  for (auto _ : state) {
    std::memset(page.data(), ++value, kPageBytes);
    benchmark::DoNotOptimize(page.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPageBytes));
}
BENCHMARK(BM_MemsetPage);

void BM_FloodFillPage(benchmark::State& state) {
  const double reference = memsetPage();
  PageFill fill;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) fill();
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  reportRatio(state, elapsed.count() / static_cast<double>(state.iterations()), reference);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPageBytes));
}
BENCHMARK(BM_FloodFillPage);

// A host that shows nothing and never has a key: drawing calls cost only themselves.
void BM_Cabinet(benchmark::State& state) {
  const double reference = pageFill();
  ScriptedHost host{Script{}};
  Screen screen(host);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    drawCabinet(screen);
    benchmark::DoNotOptimize(screen.display().pixels().data());
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  reportRatio(state, elapsed.count() / static_cast<double>(state.iterations()), reference);
}
BENCHMARK(BM_Cabinet);

// The goal question, one round (cabinet, spin, balance, repayment window,
// continue question) and the end, on the scripted host.
void BM_UnpacedRound(benchmark::State& state) {
  const double reference = pageFill();
  const ScriptResult parsed = parseScript("clock 10:00:00.50\nkeys 40\\r\nkeys n\\r\n");
  if (!parsed.ok) {
    state.SkipWithError("the round's script does not parse");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ScriptedHost host(parsed.script);
    runGame(host);
    if (!host.ended()) state.SkipWithError("the round did not end");
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  reportRatio(state, elapsed.count() / static_cast<double>(state.iterations()), reference);
}
BENCHMARK(BM_UnpacedRound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spiel
