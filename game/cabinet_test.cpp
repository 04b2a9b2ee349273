#include "game/cabinet.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "game/scoring.h"
#include "screen/screen.h"

namespace spiel {
namespace {

// Records what every presented frame shows at the panels and in the windows.
class SpinRecorder : public Host {
 public:
  struct Frame {
    std::array<uint8_t, 3> panels;        // colour at each panel's fill seed
    std::array<int, 3> blackInWindows;    // black pixels in each reel window's middle band
  };

  bool present(const Display& d, KeyQueue&) override {
    Frame frame{{d.pixel(170, 200), d.pixel(480, 200), d.pixel(300, 200)}, {}};
    constexpr std::array<std::pair<int, int>, 3> kWindowColumns{{{201, 282}, {284, 366}, {368, 449}}};
    for (size_t w = 0; w < 3; ++w) {
      for (int y = 119; y <= 151; ++y) {  // the symbols' rows, 120 to 150
        for (int x = kWindowColumns[w].first; x <= kWindowColumns[w].second; ++x) {
          frame.blackInWindows[w] += d.pixel(x, y) == 0 ? 1 : 0;
        }
      }
    }
    frames.push_back(frame);
    last = frame;
    return true;
  }
  // A still page is that many frames of the page shown last.
  bool hold(const Display&, int ticks, KeyQueue&) override {
    for (int tick = 0; tick < ticks; ++tick) frames.push_back(last);
    return true;
  }
  bool waitForKeys(const Display&, KeyQueue&) override { return false; }
  void beep() override {}
  TimeOfDay timeOfDay() override { return {}; }
  void end(const Display&, StopReason) override {}

  std::vector<Frame> frames;
  Frame last{};
};

// Frames a symbol takes: one a drawing call, the fill of a solid shape included.
int framesOfSymbol(int16_t symbol) {
  // Indexed by symbol number, 1 to 6; entry 0 only fills the place. A change in how many calls
  // draw a symbol has to be entered here, or the frame positions in the spin test shift.
  constexpr std::array<int, 7> kFrames{0, 1, 1, 3, 2, 2, 4};
  return kFrames[static_cast<size_t>(symbol)];
}

TEST(Cabinet, PictureOnACyanPage) {
  SpinRecorder host;
  Screen screen(host);
  screen.setGraphicsMode(9);
  screen.printLine("old text");
  drawCabinet(screen);
  const Display& d = screen.display();
  ASSERT_EQ(d.mode(), DisplayMode::Mode9);
  int black = 0, cyan = 0;
  for (int y = 0; y < d.height(); ++y) {
    for (int x = 0; x < d.width(); ++x) {
      black += d.pixel(x, y) == 0 ? 1 : 0;
      cyan += d.pixel(x, y) == 3 ? 1 : 0;
    }
  }
  // The cabinet 351 x 300 less the insides of the two strips (19 x 239), the
  // lower panel (249 x 109) and the three windows (249 x 69 less two dividers).
  EXPECT_EQ(black, 351 * 300 - 2 * 19 * 239 - 249 * 109 - (249 * 69 - 2 * 69));
  EXPECT_EQ(cyan, 640 * 350 - black);
  struct Probe {
    const char* name;
    int x, y;
    uint8_t colour;
  } probes[] = {
      {"page corner", 0, 0, 3},         {"cabinet corner", 150, 50, 0},   {"body at the bottom row", 151, 349, 0},
      {"right of the cabinet", 501, 349, 3}, {"left strip", 170, 200, 3}, {"right strip", 480, 200, 3},
      {"lower panel", 300, 200, 3},     {"left window", 240, 135, 3},     {"first divider", 283, 135, 0},
      {"middle window", 325, 135, 3},   {"second divider", 367, 135, 0},  {"right window", 406, 135, 3},
  };
  for (const Probe& p : probes) EXPECT_EQ(d.pixel(p.x, p.y), p.colour) << p.name;
  EXPECT_FALSE(d.cell(1, 1).shows) << "the old text is gone";
  EXPECT_EQ(d.cursor().row, 1);
}

TEST(Spin, SymbolsAppearAtTheirStepsBetweenFlashes) {
  std::set<std::pair<size_t, int16_t>> stepsSeen;
  for (uint32_t seed = 0; seed < 32; ++seed) {
    RandomSource random;
    random.setState(seed == 0 ? 0xD4F100u : seed * 0x2F1B3Du);
    RandomSource expected = random;
    SpinRecorder host;
    Screen screen(host);
    drawCabinet(screen);
    host.frames.clear();
    GameState game;
    game.roundPoints = 0;
    animateSpin(game, screen, random);
    screen.pollKey();  // a last flash that changed nothing reaches the host as its still tick

    // The same draws in the order of a spin: reels, then the colours of 21 flashes.
    GameState model;
    drawReels(model, expected);
    ASSERT_EQ(game.reels, model.reels) << "seed " << seed;
    std::vector<std::array<int16_t, 3>> flashes;
    drawOpeningLightColours(model, expected);
    flashes.push_back(model.lightColours);
    for (int f = 2; f <= 21; ++f) {
      drawLightColours(model, expected);
      flashes.push_back(model.lightColours);
    }
    EXPECT_EQ(random.state(), expected.state()) << "seed " << seed << ": nothing else takes a step";
    scoreLowPairs(model);
    scoreHighPairs(model);
    EXPECT_EQ(game.roundPoints, model.roundPoints) << "seed " << seed;

    size_t frame = 0;
    for (int flash = 1; flash <= 21; ++flash) {
      // A symbol step before this flash: window w, number k, when flash - 1 == 6w + k.
      const int step = flash - 2;
      if (step >= 0 && step < 18) {
        const size_t window = static_cast<size_t>(step / 6);
        const int16_t k = static_cast<int16_t>(step % 6 + 1);
        if (game.reels[window] == k) {
          stepsSeen.insert({window, k});
          ASSERT_LT(frame, host.frames.size());
          EXPECT_EQ(frame == 0 ? 0 : host.frames[frame - 1].blackInWindows[window], 0)
              << "seed " << seed << ": window " << window << " empty before its step";
          frame += static_cast<size_t>(framesOfSymbol(k));
          EXPECT_GT(host.frames[frame - 1].blackInWindows[window], 0)
              << "seed " << seed << ": symbol " << k << " drawn after flash " << flash - 1;
        }
      }
      frame += 3;
      ASSERT_LE(frame, host.frames.size()) << "seed " << seed;
      const auto& panels = host.frames[frame - 1].panels;
      for (size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(panels[p], flashes[static_cast<size_t>(flash - 1)][p])
            << "seed " << seed << ": flash " << flash << ", panel " << p;
        EXPECT_NE(panels[p], 0) << "no panel turns black";
      }
    }
    EXPECT_EQ(frame, host.frames.size()) << "seed " << seed << ": 21 flashes and the symbols, nothing more";
  }
  EXPECT_EQ(stepsSeen.size(), 18u) << "the seeds bring every symbol into every window";
}

TEST(Spin, WithoutRedrawsTakes66StepsAndLeavesTheLastFlash) {
  // 10:00:01.60 leads to state 0xD4D200, whose spin draws no colour 0.
  RandomSource random;
  random.reseedFromClock({10, 0, 1, 60});
  SpinRecorder host;
  Screen screen(host);
  drawCabinet(screen);
  GameState game;
  animateSpin(game, screen, random);
  EXPECT_EQ(game.reels, (std::array<int16_t, 3>{1, 1, 5}));
  EXPECT_EQ(game.roundPoints, 1);
  const Display& d = screen.display();
  EXPECT_EQ(d.pixel(170, 200), game.lightColours[0]);
  EXPECT_EQ(d.pixel(480, 200), game.lightColours[1]);
  EXPECT_EQ(d.pixel(300, 200), game.lightColours[2]);
  RandomSource counter;
  // Counting starts from the state itself, not from the clock, so a reseed that led elsewhere
  // would show in the count too.
  counter.setState(0xD4D200);
  int steps = 0;
  // The limit ends the loop when the two states do not meet.
  while (counter.state() != random.state() && steps < 200) {
    counter.next();
    ++steps;
  }
  EXPECT_EQ(steps, 66) << "3 reels and 21 flashes of 3 colours, without a redraw";
}

}  // namespace
}  // namespace spiel
