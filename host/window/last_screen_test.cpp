// The window's last screen on a test's clock, in a real window on the X
// server of this test program (with_xvfb.sh): which events end it, and when.
// They arrive as the window system's would: pushed into SDL's queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window/window_host.h"
#include "tests/pacing/test_time.h"

namespace spiel {
namespace {

using testing::TestTime;

constexpr int64_t kMs = 1'000'000;

enum class Input { Enter, Letter, Click, Close };

void push(Input input) {
  SDL_Event event{};
  switch (input) {
    case Input::Enter:
    case Input::Letter:
      event.type = SDL_KEYDOWN;
      event.key.state = SDL_PRESSED;
      event.key.keysym.scancode = input == Input::Enter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_J;
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
      break;
    case Input::Click:
      event.type = SDL_MOUSEBUTTONDOWN;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = SDL_PRESSED;
      break;
    case Input::Close:
      event.type = SDL_QUIT;
      break;
  }
  SDL_PushEvent(&event);
}

struct Timed {
  int64_t at;  // after the end; below 0: before it, already waiting in the queue
  Input input;
};

TEST(WindowLastScreen, KeysTypedBeforeTheEndOrWithinHalfASecondOfItDoNotEndIt) {
  struct Case {
    const char* name;
    std::vector<Timed> inputs;
    int64_t endsAt;  // after the end
  };
  const Case cases[] = {
      {"Enter 20 ms after the end, then a key a second after it",
       {{20 * kMs, Input::Enter}, {1000 * kMs, Input::Letter}}, 1000 * kMs},
      {"keys at 20 ms, 200 ms and just short of half a second; then one at 600 ms",
       {{20 * kMs, Input::Enter}, {200 * kMs, Input::Letter}, {499 * kMs, Input::Letter}, {600 * kMs, Input::Enter}},
       600 * kMs},
      {"a key at half a second ends it", {{500 * kMs, Input::Letter}}, 500 * kMs},
      {"keys typed before the end, then one at 700 ms",
       {{-1, Input::Enter}, {-1, Input::Letter}, {700 * kMs, Input::Letter}}, 700 * kMs},
      {"a click ends it at once", {{20 * kMs, Input::Enter}, {30 * kMs, Input::Click}}, 30 * kMs},
      {"closing ends it at once", {{100 * kMs, Input::Close}}, 100 * kMs},
  };
  for (const Case& c : cases) {
    TestTime time;
    std::unique_ptr<Host> host = openWindowHost({}, &time);
    ASSERT_NE(host, nullptr) << "no window on this program's X server";
    const Display last(DisplayMode::Mode9);
    KeyQueue keys;
    ASSERT_TRUE(host->present(last, keys));
    const int64_t end = time.t();
    for (const Timed& t : c.inputs) {
      if (t.at < 0) {
        push(t.input);
      } else {
        time.plan(end + t.at, [input = t.input] { push(input); });
      }
    }
    host->end(last, StopReason::Ended);
    EXPECT_EQ((time.t() - end) / kMs, c.endsAt / kMs) << c.name << ": got the end of the last screen after "
                                                      << (time.t() - end) / kMs << " ms, expected "
                                                      << c.endsAt / kMs << " ms";
  }
}

}  // namespace
}  // namespace spiel
