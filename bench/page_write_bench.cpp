// What it costs to keep the page's versions exact: a glyph printed over a
// different one and over itself, a whole-page fill that changes every pixel
// and one that changes none, a line drawn over itself. Run beside the same
// benchmarks of a build before the comparison to see its cost.
#include <benchmark/benchmark.h>

#include "screen/display.h"
#include "screen/page_write.h"
#include "screen/primitives.h"
#include "screen/text_grid.h"

namespace spiel {
namespace {

void BM_PrintGlyphChanging(benchmark::State& state) {
  Display d(DisplayMode::Mode9);
  int i = 0;
  for (auto _ : state) {
    PageWrite write(d);
    placeChar(write, 3, i % 80 + 1, (i / 80) % 2 ? 'A' : 'B');
    ++i;
    benchmark::DoNotOptimize(d.pixels().data());
  }
}
BENCHMARK(BM_PrintGlyphChanging);

// The repayment hint printed again where it stands.
void BM_PrintGlyphAgain(benchmark::State& state) {
  Display d(DisplayMode::Mode9);
  {
    PageWrite write(d);
    for (int c = 1; c <= 80; ++c) placeChar(write, 3, c, 'A');
  }
  int i = 0;
  for (auto _ : state) {
    PageWrite write(d);
    placeChar(write, 3, i++ % 80 + 1, 'A');
    benchmark::DoNotOptimize(d.pixels().data());
  }
}
BENCHMARK(BM_PrintGlyphAgain);

void BM_FillPageChanging(benchmark::State& state) {
  Display d(DisplayMode::Mode9);
  FillStack stack;
  bool odd = false;
  for (auto _ : state) {
    const int colour = (odd = !odd) ? 3 : 4;
    floodFillPixels(d, 1, 1, colour, colour, stack);
    benchmark::DoNotOptimize(d.pixels().data());
  }
}
BENCHMARK(BM_FillPageChanging);

// Painting an area that already holds the paint colour, inside a border.
void BM_FillPageAgain(benchmark::State& state) {
  Display d(DisplayMode::Mode9);
  FillStack stack;
  drawBoxPixels(d, 0, 0, 639, 349, 15);
  floodFillPixels(d, 5, 5, 2, 15, stack);
  for (auto _ : state) {
    floodFillPixels(d, 5, 5, 2, 15, stack);
    benchmark::DoNotOptimize(d.pixels().data());
  }
}
BENCHMARK(BM_FillPageAgain);

void BM_LineAgain(benchmark::State& state) {
  Display d(DisplayMode::Mode9);
  for (auto _ : state) {
    drawLinePixels(d, 0, 20, 639, 340, 4);
    benchmark::DoNotOptimize(d.pixels().data());
  }
}
BENCHMARK(BM_LineAgain);

}  // namespace
}  // namespace spiel
