// Costs of the terminal host's per-frame work on the round's real picture:
// converting the page, composing and diffing a frame, decoding keys.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/cabinet.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "host/scripted/scripted_host.h"
#include "host/terminal/keys/key_decoder.h"
#include "host/terminal/output/frame_output.h"
#include "host/terminal/output/frame_writer.h"
#include "host/terminal/picture/cell_renderer.h"
#include "host/terminal/picture/picture_converter.h"
#include "screen/screen.h"

namespace {

using namespace spiel;

// On the scripted host, which presents nothing: the benchmarks take the display from the Screen.
struct Round {
  ScriptedHost host{Script{}};
  Screen screen{host};
  GameState game;
  RandomSource random;
  Round() {
    drawCabinet(screen);
    flashLights(game, screen, random);
  }
};

void convertPage(benchmark::State& state) {
  Round round;
  term::PictureConverter converter;
  term::PictureCells picture;
  for (auto _ : state) {
    converter.convert(round.screen.display(), picture);
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(convertPage);

// One flash of the light panels as the terminal shows it.
void flashFrame(benchmark::State& state) {
  Round round;
  term::PictureConverter converter;
  term::PictureCells picture;
  converter.convert(round.screen.display(), picture);
  term::Frame shown = term::composeFrame(round.screen.display(), picture);
  size_t bytes = 0;
  for (auto _ : state) {
    flashLights(round.game, round.screen, round.random);
    converter.convert(round.screen.display(), picture);
    const term::Frame next = term::composeFrame(round.screen.display(), picture);
    const std::string out = term::frameUpdate(&shown, next, term::ColourDepth::Indexed256);
    bytes += out.size();
    shown = next;
  }
  state.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(flashFrame);

// The same through the terminal host's output, which composes and compares
// only the cells the conversion changed.
void flashOutput(benchmark::State& state) {
  Round round;
  term::FrameOutput output(term::SymbolSet::Sextants, term::ColourDepth::Indexed256);
  int64_t now = 0;
  output.update(round.screen.display(), now, true);
  size_t bytes = 0;
  for (auto _ : state) {
    flashLights(round.game, round.screen, round.random);
    bytes += output.update(round.screen.display(), now += 33'333'333, false).size();
  }
  state.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(flashOutput);

void composeAndDiff(benchmark::State& state) {
  Round round;
  term::PictureConverter converter;
  term::PictureCells picture;
  converter.convert(round.screen.display(), picture);
  const term::Frame first = term::composeFrame(round.screen.display(), picture);
  for (auto _ : state) {
    const term::Frame next = term::composeFrame(round.screen.display(), picture);
    benchmark::DoNotOptimize(term::frameUpdate(&first, next, term::ColourDepth::TrueColour));
  }
}
BENCHMARK(composeAndDiff);

void decodeKeys(benchmark::State& state) {
  const std::vector<uint8_t> typed{'4', '0', 0x1B, '[', '1', ';', '5', 'D', 0xC3, 0xA4, '\r'};
  std::vector<term::KeyEvent> events;
  uint64_t t = 0;
  term::KeyDecoder decoder;
  for (auto _ : state) {
    events.clear();
    decoder.feed(typed, t++, events);
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK(decodeKeys);

}  // namespace
