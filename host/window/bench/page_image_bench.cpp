// The per-frame work of the window on the processor before the renderer:
// turning the page's colour numbers into ARGB, and in a window smaller than
// the page averaging that down to the picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/area_scaler.h"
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

// The picture's width and height as the arguments: 400 x 300 is a 700 x 300
// or 500 x 300 window's, 320 x 240 the smallest window's, 627 x 470 a picture
// narrower than the page but taller.
void BM_ShrinkPage(benchmark::State& state) {
  const Display d = cabinetLikePage();
  std::vector<uint32_t> page(static_cast<size_t>(d.width()) * d.height());
  renderPage(d, argbPalette(d), page.data(), d.width());
  const Size to{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  AreaScaler scaler(Size{d.width(), d.height()}, to);
  std::vector<uint32_t> out(static_cast<size_t>(to.width) * to.height);
  for (auto _ : state) {
    scaler.scale(page.data(), d.width(), out.data(), to.width);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * to.width * to.height);
}
BENCHMARK(BM_ShrinkPage)->Args({400, 300})->Args({320, 240})->Args({627, 470});

}  // namespace
}  // namespace spiel
