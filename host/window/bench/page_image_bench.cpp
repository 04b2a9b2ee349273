// The per-frame work of the window on the processor before the renderer:
// turning the page's colour numbers into ARGB.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/page_image.h"
#include "screen/page_write.h"

namespace spiel {
namespace {

Display cabinetLikePage() {
  Display d(DisplayMode::Mode9);
  {
    PageWrite write(d);
    for (int y = 0; y < d.height(); ++y) {
      for (int x = 0; x < d.width(); ++x) {
        write.setPixel(x, y, static_cast<uint8_t>((static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) / 97 % 16));
      }
    }
  }
  d.setTyping(true, false);
  d.setCursor(Cursor{1, 27});
  return d;
}

void BM_RenderPage(benchmark::State& state) {
  const Display d = cabinetLikePage();
  std::vector<uint32_t> out(static_cast<size_t>(d.width()) * d.height());
  for (auto _ : state) {
    renderPage(d, argbPalette(d), out.data(), d.width());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * d.width() * d.height());
}
BENCHMARK(BM_RenderPage);

}  // namespace
}  // namespace spiel
