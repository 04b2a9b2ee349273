// The page's platform keeps every pacing scenario on a test's clock, built
// for this machine. The browser's side of the bridge is faked here: the
// test's clock never lets the platform sleep, and the keys arrive as the
// page's event handlers queue them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/paced_presenter.h"
#include "host/web/page_bridge.h"
#include "host/web/web_platform.h"
#include "screen/page_write.h"
#include "tests/pacing/pacing_scenarios.h"
#include "tests/pacing/presenter_host.h"

namespace {
// The page's calm switch, and the picture the page shows, as far as a test looks.
bool calmSwitch = false;
std::vector<uint32_t> shownPixels;
}  // namespace

// The browser, as far as the platform reaches it.
extern "C" {
double spiel_web_now(void) { return 0; }
void spiel_web_wait(void) {
  std::fprintf(stderr, "the platform slept past the test's clock\n");
  std::abort();
}
void spiel_web_wait_for(int) { spiel_web_wait(); }
void spiel_web_wake(void) {}
int spiel_web_calm(void) { return calmSwitch ? 1 : 0; }
void spiel_web_show(const uint32_t* rgba, int width, int height, int, int, int, int) {
  shownPixels.assign(rgba, rgba + static_cast<ptrdiff_t>(width) * height);
}
}

namespace spiel {
namespace {

using testing::TestTime;

TEST(PagePacing, KeepsEveryPacingScenario) {
  for (const testing::PacingScenario& scenario : testing::pacingScenarios()) {
    TestTime time;
    WebPlatform platform(time);
    testing::PresenterHost host(platform);  // the web host's pacing: the presenter over the page's platform
    const testing::TypeKeys type = [&platform](std::string_view keys) {
      std::vector<Key> typed;
      for (const char c : keys) typed.push_back(Key::ordinary(static_cast<uint8_t>(c)));
      platform.queue(typed.data(), typed.size());
    };
    EXPECT_EQ(scenario.play(host, time, type), "") << scenario.name;
  }
}

// The calm picture is a page of its own whose versions may stand level with
// the game's page: when the player switches calm off, the page shows the
// game's page, not the calm picture it showed last.
TEST(PagePacing, SwitchingCalmOffShowsTheGamesPage) {
  TestTime time;
  WebPlatform platform(time);
  PacedPresenter pacing(platform);
  KeyQueue keys;
  Display page(DisplayMode::Mode9);
  const auto paint = [&page](int x, uint8_t colour) { PageWrite(page).setPixel(x, 0, colour); };
  calmSwitch = true;
  ASSERT_TRUE(pacing.present(page, keys));
  paint(0, 1);
  ASSERT_TRUE(pacing.present(page, keys));  // at once
  ASSERT_TRUE(pacing.hold(page, 12, keys));
  paint(1, 1);
  ASSERT_TRUE(pacing.present(page, keys));  // at once
  ASSERT_TRUE(pacing.hold(page, 6, keys));
  {
    PageWrite both(page);  // one write, which the calm picture lets through in two steps
    both.setPixel(0, 0, 2);
    both.setPixel(1, 0, 2);
  }
  ASSERT_TRUE(pacing.present(page, keys));
  ASSERT_TRUE(pacing.hold(page, 60, keys));
  paint(2, 5);
  calmSwitch = false;
  ASSERT_TRUE(pacing.present(page, keys));
  ASSERT_GE(shownPixels.size(), 4u);
  EXPECT_NE(shownPixels[2], shownPixels[3])
      << "the game's pixel (2, 0) in magenta shows as black, as the calm picture had it";
}

}  // namespace
}  // namespace spiel
