// The page's platform keeps every pacing scenario on a test's clock, built
// for this machine. The browser's side of the bridge is faked here: the
// test's clock never lets the platform sleep, and the keys arrive as the
// page's event handlers queue them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "host/paced_presenter.h"
#include "host/web/page_bridge.h"
#include "host/web/web_platform.h"
#include "tests/pacing/pacing_scenarios.h"
#include "tests/pacing/presenter_host.h"

// The browser, as far as the platform reaches it.
extern "C" {
double spiel_web_now(void) { return 0; }
void spiel_web_wait(void) {
  std::fprintf(stderr, "the platform slept past the test's clock\n");
  std::abort();
}
void spiel_web_wait_for(int) { spiel_web_wait(); }
void spiel_web_wake(void) {}
int spiel_web_calm(void) { return 0; }
void spiel_web_show(const uint32_t*, int, int, int, int, int, int) {}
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

}  // namespace
}  // namespace spiel
