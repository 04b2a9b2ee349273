#include "host/calm_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/cabinet.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "host/paced_presenter.h"
#include "screen/screen.h"
#include "tests/pacing/test_time.h"
#include "tests/page_support.h"

namespace spiel {
namespace {

using testing::TestTime;
constexpr int64_t kTick = 1'000'000'000 / 60;
constexpr int64_t kMs = 1'000'000;

Display pageWith(uint8_t colour) {
  Display d(DisplayMode::Mode9);
  testing::setPixel(d, 0, 0, colour);
  return d;
}

TEST(CalmPicture, APixelRepaintedEveryFourTicksChangesAtMostThreeTimesASecond) {
  CalmPicture calm;
  std::vector<int64_t> changes;
  uint8_t last = calm.shown(pageWith(0), 0).pixel(0, 0);  // the picture before the panel flashes
  int64_t t = 4 * kTick;
  for (int paint = 0; paint < 120; ++paint, t += 4 * kTick) {
    const Display& shown = calm.shown(pageWith(static_cast<uint8_t>(1 + paint % 15)), t);
    if (shown.pixel(0, 0) != last) changes.push_back(t);
    last = shown.pixel(0, 0);
  }
  for (size_t i = 0; i + 3 < changes.size(); ++i) {
    EXPECT_GT(changes[i + 3] - changes[i], 1'000 * kMs) << "four changes within a second from change " << i;
  }
  // The last colour painted shows in its time (at once, when its time had
  // come), and then the picture is the page.
  const int64_t lastPaint = t - 4 * kTick;
  const int64_t settles = calm.due().value_or(lastPaint);
  EXPECT_LE(settles, lastPaint + CalmPicture::kLeastNsBetweenChanges);
  const Display& settled = calm.shown(pageWith(static_cast<uint8_t>(1 + 119 % 15)), settles);
  EXPECT_EQ(settled.pixel(0, 0), 1 + 119 % 15);
  EXPECT_FALSE(calm.due().has_value());
}

TEST(CalmPicture, WhatChangesOnceOrShowsTextShowsAtOnce) {
  struct Case {
    const char* name;
    bool text;           // the pixel's cell shows a character
    int64_t secondAfter;  // when it changes again
    bool heldBack;
  } cases[] = {
      {"a picture's pixel changed again soon", false, 2 * kTick, true},
      {"a picture's pixel changed again a second later", false, 1'000 * kMs, false},
      {"a character's pixel changed again soon", true, 2 * kTick, false},
  };
  for (const Case& c : cases) {
    // The top left pixel becomes 0 and then 15: drawn, or as the cell's
    // character, a blank and then a full block in mode 9's white.
    const auto paint = [&](Display& page, uint8_t colour) {
      if (c.text) {
        testing::printAt(page, 1, 1, colour == 0 ? " " : "\xDB");
      } else {
        testing::setPixel(page, 0, 0, colour);
      }
    };
    CalmPicture calm;
    Display page(DisplayMode::Mode9);
    paint(page, 3);
    calm.shown(page, 0);
    paint(page, 0);
    ASSERT_EQ(page.pixel(0, 0), 0) << c.name;
    EXPECT_EQ(calm.shown(page, kTick).pixel(0, 0), 0) << c.name << ": the first change shows at once";
    paint(page, 15);
    ASSERT_EQ(page.pixel(0, 0), 15) << c.name;
    EXPECT_EQ(calm.shown(page, kTick + c.secondAfter).pixel(0, 0) == 0, c.heldBack) << c.name;
  }
}

TEST(CalmPicture, AHeldChangeMovesTheVersionWhenItShows) {
  CalmPicture calm;
  calm.shown(pageWith(1), 0);
  const uint64_t first = calm.shown(pageWith(2), kTick).pixelVersion();
  const Display& held = calm.shown(pageWith(3), 2 * kTick);
  EXPECT_EQ(held.pixelVersion(), first) << "nothing new shows";
  const Display& later = calm.shown(pageWith(3), *calm.due());
  EXPECT_GT(later.pixelVersion(), first);
  EXPECT_GT(later.pixelStamp(1, 1), first) << "the cell that changed is stamped";
}

// Where the picture is not the page: "" where it is, else the first part that differs.
std::string difference(const Display& shown, const Display& page) {
  if (shown.layout() != page.layout()) return "the layout";
  if (shown.palette() != page.palette()) return "the palette";
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (shown.pixel(x, y) != page.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= page.columns(); ++column) {
      if (shown.cell(row, column).shows != page.cell(row, column).shows ||
          shown.cell(row, column).shown() != page.cell(row, column).shown()) {
        return "the character of cell " + std::to_string(row) + "," + std::to_string(column);
      }
    }
  }
  if (shown.cursor() != page.cursor()) return "the cursor";
  if (shown.typing() != page.typing() || shown.insertMode() != page.insertMode()) return "the typing";
  if (shown.typed() != page.typed()) return "the typed line";
  return "";
}

// Another palette or mode is a new picture: all of it shows at once, the
// changes held back too, and its version moves; its pixels then count as
// changed at that moment.
TEST(CalmPicture, ANewPaletteOrModeShowsAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Display&)> change;
  } cases[] = {
      {"the background colour", [](Display& d) { testing::setPaletteEntry(d, 0, 1); }},
      {"mode 1",
       [](Display& d) {
         PageWrite write(d);
         write.setMode(DisplayMode::Mode1);
         write.clear();
       }},
  };
  for (const Case& c : cases) {
    CalmPicture calm;
    Display page(DisplayMode::Mode9);
    testing::printAt(page, 1, 1, "Text");
    calm.shown(page, 0);
    testing::fillRect(page, 0, 100, 99, 199, 4);
    calm.shown(page, kTick);
    testing::fillRect(page, 0, 100, 99, 199, 5);
    const uint64_t before = calm.shown(page, 2 * kTick).pictureVersion();
    ASSERT_TRUE(calm.due().has_value()) << c.name << ": the second change is held back";
    c.change(page);
    testing::fillRect(page, 0, 0, 9, 9, 2);
    const Display& shown = calm.shown(page, 3 * kTick);
    EXPECT_EQ(difference(shown, page), "") << c.name;
    EXPECT_GT(shown.pictureVersion(), before) << c.name;
    EXPECT_FALSE(calm.due().has_value()) << c.name;
    testing::fillRect(page, 0, 0, 9, 9, 3);
    EXPECT_EQ(calm.shown(page, 4 * kTick).pixel(0, 0), 2) << c.name << ": a change right after the new picture";
  }
}

// The page's characters, cursor and typed line are the picture's at once,
// while a drawing beside them is held back; a character drawn over no longer
// shows in the picture either.
TEST(CalmPicture, TheCharactersCursorAndTypedLineAreThePages) {
  CalmPicture calm;
  Display page(DisplayMode::Mode9);
  calm.shown(page, 0);
  testing::fillRect(page, 0, 0, 639, 27, 4);
  const uint64_t cellsBefore = calm.shown(page, kTick).cellVersion();
  testing::fillRect(page, 0, 0, 639, 27, 1);
  testing::printAt(page, 1, 1, "Frage? 4");
  testing::printAt(page, 5, 1, " ");  // a blank on black: its record alone changes
  page.setCursor(Cursor{1, 9});
  page.setTyping(true, true);
  page.setTyped(TypedLine{"4", 1, Cursor{1, 8}});
  const Display& shown = calm.shown(page, 2 * kTick);
  EXPECT_GT(shown.cellVersion(), cellsBefore);
  for (int column = 1; column <= 8; ++column) {
    EXPECT_EQ(shown.cell(1, column), page.cell(1, column)) << "cell 1," << column;
    for (int y = 0; y < 14; ++y) {
      for (int x = (column - 1) * 8; x < column * 8; ++x) {
        ASSERT_EQ(shown.pixel(x, y), page.pixel(x, y)) << "a pixel of cell 1," << column << " at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_TRUE(shown.cell(5, 1).shows) << "the blank printed on black";
  EXPECT_EQ(shown.pixel(100, 20), 4) << "the drawing beside the text is held back";
  EXPECT_EQ(shown.cursor(), page.cursor());
  EXPECT_TRUE(shown.typing() && shown.insertMode());
  EXPECT_EQ(shown.typed(), page.typed());
  testing::fillRect(page, 0, 0, 63, 13, 2);
  EXPECT_FALSE(calm.shown(page, 3 * kTick).cell(1, 1).shows) << "the character drawn over";
  EXPECT_FALSE(calm.shown(page, 3 * kTick).cell(1, 8).shows) << "the character drawn over";
}

// A spin through the presenter: each light panel changes at most three
// times in any second, the spin keeps its ticks, and once it is over the
// picture is the page as drawn.
class CalmPlatform final : public PacedPlatform {
 public:
  explicit CalmPlatform(TestTime& time) : time_(time) {}
  HostTime& time() override { return time_; }
  bool wait(const Display& d, WaitFor what, std::optional<int64_t> deadline, KeyQueue&) override {
    if (what == WaitFor::Key) draw(d);
    while (!deadline || time_.now() < *deadline) {
      if (!deadline) return true;  // the test's last wait: nothing to come
      time_.block(*deadline - time_.now());
    }
    return true;
  }
  bool draw(const Display& d) override {
    drawn.push_back({time_.t(), d.pixel(300, 200), d.pixel(170, 200)});
    last.assign(d.pixels().begin(), d.pixels().end());
    return true;
  }
  bool calm() override { return true; }
  struct Drawn {
    int64_t at;
    uint8_t lower, left;
  };
  std::vector<Drawn> drawn;
  std::vector<uint8_t> last;

 private:
  TestTime& time_;
};

class CalmHost final : public Host {
 public:
  explicit CalmHost(PacedPlatform& platform) : pacing_(platform) {}
  bool present(const Display& d, KeyQueue& keys) override {
    ++presents;
    return pacing_.present(d, keys);
  }
  bool hold(const Display& d, int ticks, KeyQueue& keys) override {
    presents += ticks;
    return pacing_.hold(d, ticks, keys);
  }
  bool waitForKeys(const Display& d, KeyQueue& keys) override {
    page.assign(d.pixels().begin(), d.pixels().end());
    pacing_.waitForKeys(d, keys, 1'000 * kMs);
    return false;
  }
  void beep() override {}
  TimeOfDay timeOfDay() override { return {}; }
  void end(const Display&, StopReason) override {}
  int presents = 0;
  std::vector<uint8_t> page;  // at the wait

 private:
  PacedPresenter pacing_;
};

TEST(CalmPicture, ASpinsLightPanelsChangeAtMostThreeTimesASecond) {
  TestTime time;
  CalmPlatform platform(time);
  CalmHost host(platform);
  Screen screen(host);
  drawCabinet(screen);
  const int before = host.presents;
  const int64_t start = time.t();
  RandomSource random;
  random.reseedFromClock({10, 0, 0, 0});
  GameState game;
  animateSpin(game, screen, random);
  screen.pollKey();
  const int ticks = host.presents - before;
  EXPECT_LE(time.t() - start, (ticks + 1) * kTick) << "the spin keeps its length";
  (void)screen.inputText("");  // the game waits: the last colours show meanwhile
  std::vector<int64_t> lowerChanges, leftChanges;
  for (size_t i = 1; i < platform.drawn.size(); ++i) {
    if (platform.drawn[i].at < start) continue;
    if (platform.drawn[i].lower != platform.drawn[i - 1].lower) lowerChanges.push_back(platform.drawn[i].at);
    if (platform.drawn[i].left != platform.drawn[i - 1].left) leftChanges.push_back(platform.drawn[i].at);
  }
  for (const auto* changes : {&lowerChanges, &leftChanges}) {
    EXPECT_GE(changes->size(), 2u) << "the panels still change";
    for (size_t i = 0; i + 3 < changes->size(); ++i) {
      EXPECT_GT((*changes)[i + 3] - (*changes)[i], 1'000 * kMs) << "four changes within a second";
    }
  }
  EXPECT_TRUE(platform.last == host.page) << "the last picture is the page as drawn";
}

}  // namespace
}  // namespace spiel
