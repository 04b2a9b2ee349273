// What it costs to keep the page's versions exact: a glyph printed over a
// different one and over itself, each as a write of its own, a row of text
// printed over itself in one write, a whole-page fill that changes every
// pixel and one that changes none, a line drawn over itself. Run beside the
// same benchmarks of a build before the comparison to see its cost.
#include <benchmark/benchmark.h>

#include <string_view>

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

// The repayment hint printed again over itself, one write for the row, as
// the Screen prints a text.
void BM_PrintRowAgain(benchmark::State& state) {
  Display d(DisplayMode::Mode9);
  constexpr std::string_view kHint = "Falls Sie einen Kredit zurueckzahlen moechten , druecken Sie jetzt <z>.";
  const auto print = [&] {
    PageWrite write(d);
    for (size_t i = 0; i < kHint.size(); ++i) placeChar(write, 3, static_cast<int>(i) + 1, static_cast<uint8_t>(kHint[i]));
  };
  print();
  for (auto _ : state) {
    print();
    benchmark::DoNotOptimize(d.pixels().data());
  }
}
BENCHMARK(BM_PrintRowAgain);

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
