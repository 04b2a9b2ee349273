// The per-frame work of the window on the processor before the renderer:
// turning the page's colour numbers into ARGB.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "host/page_image.h"

namespace spiel {
namespace {

Display cabinetLikePage() {
  Display d;
  d.mode = DisplayMode::Mode9;
  d.textColour = 15;
  std::iota(d.palette.begin(), d.palette.end(), uint8_t{0});
  for (size_t i = 0; i < d.pixels.size(); ++i) d.pixels[i] = static_cast<uint8_t>((i / 97) % 16);
  d.typing = true;
  d.cursor = Cursor{1, 27};
  return d;
}

void BM_RenderPage(benchmark::State& state) {
  const Display d = cabinetLikePage();
  std::vector<uint32_t> out(static_cast<size_t>(d.width) * d.height);
  for (auto _ : state) {
    renderPage(d, argbPalette(d), out.data(), d.width);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * d.width * d.height);
}
BENCHMARK(BM_RenderPage);

}  // namespace
}  // namespace spiel
