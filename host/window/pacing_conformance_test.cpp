// The window host keeps every pacing scenario on a test's clock, in a real
// window on the X server of this test program (with_xvfb.sh), and holds its
// last screen against keys typed ahead of the end. The keys arrive as the
// window system's events would: pushed into SDL's queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/window/window_host.h"
#include "tests/pacing/pacing_scenarios.h"

namespace spiel {
namespace {

using testing::TestTime;

void pushKeyDown(SDL_Scancode scancode, uint16_t mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = mod;
  event.key.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

void pushText(std::string_view text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.timestamp = SDL_GetTicks();
  std::memcpy(event.text.text, text.data(), text.size());
  SDL_PushEvent(&event);
}

// Enter and Ctrl+C as key presses; everything else as typed text, as much
// as one text event holds.
void type(std::string_view keys) {
  std::string text;
  const auto flush = [&text] {
    if (!text.empty()) pushText(text);
    text.clear();
  };
  for (const char c : keys) {
    if (c == '\r') {
      flush();
      pushKeyDown(SDL_SCANCODE_RETURN, KMOD_NONE);
    } else if (c == '\x03') {
      flush();
      pushKeyDown(SDL_SCANCODE_C, KMOD_LCTRL);
    } else {
      text += c;
      if (text.size() == sizeof(SDL_TextInputEvent::text) - 1) flush();
    }
  }
  flush();
}

TEST(WindowPacing, KeepsEveryPacingScenario) {
  for (const testing::PacingScenario& scenario : testing::pacingScenarios()) {
    TestTime time;
    std::unique_ptr<Host> host = openWindowHost({}, &time);
    ASSERT_NE(host, nullptr) << "no window on this program's X server";
    EXPECT_EQ(scenario.play(*host, time, type), "") << scenario.name;
  }
}

// Keys pressed before the end and within half a second of it were meant
// for the game: the held last screen stays; the first key after that ends it.
TEST(WindowPacing, KeysTypedAheadOfTheEndDoNotEndIt) {
  TestTime time;
  std::unique_ptr<Host> host = openWindowHost({}, &time);
  ASSERT_NE(host, nullptr) << "no window on this program's X server";
  Display last = laidOut(DisplayMode::Mode9);
  KeyQueue keys;
  ASSERT_TRUE(host->present(last, keys));
  pushKeyDown(SDL_SCANCODE_A, KMOD_NONE);  // before the end
  const int64_t start = time.t();
  time.plan(start + TestTime::kSecond / 5, [] { pushKeyDown(SDL_SCANCODE_B, KMOD_NONE); });
  time.plan(start + TestTime::kSecond * 7 / 10, [] { pushKeyDown(SDL_SCANCODE_C, KMOD_NONE); });
  host->end(last, StopReason::Ended);
  const int64_t took = time.t() - start;
  EXPECT_EQ(took, TestTime::kSecond * 7 / 10) << "got the end " << took / 1'000'000 << " ms after it showed";
}

}  // namespace
}  // namespace spiel
