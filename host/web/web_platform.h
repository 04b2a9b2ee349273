// The page as a machine to pace pages on: the browser's clock, the sleeps of
// the script (the build suspends the WebAssembly stack in them, so the
// browser runs its event loop meanwhile), the canvas, and the keys that the
// page's event handlers queue while the game sleeps or waits. Only the page
// bridge's functions reach the browser, so this builds and runs natively too.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/host_time.h"
#include "host/page_image.h"
#include "host/paced_presenter.h"

namespace spiel {

// The browser's clock, performance.now(), in nanoseconds.
class PageTime final : public HostTime {
 public:
  int64_t now() override;
  int64_t block(int64_t timeout) override { return timeout; }
};

class WebPlatform final : public PacedPlatform {
 public:
  explicit WebPlatform(HostTime& time) : time_(time) {}

  HostTime& time() override { return time_; }
  bool wait(const Display& display, WaitFor what, std::optional<int64_t> deadline, KeyQueue& keys) override;
  bool draw(const Display& display) override;
  // The page's calm switch, asked at every page.
  bool calm() override;
  void anotherPage() override { shown_.reset(); }

  // Keys from the page's event handlers; a sleep of the game ends for them.
  void queue(const Key* keys, size_t count);
  // Forgets what the page shows and the keys typed: a new game starts.
  void restart();

 private:
  void show(const Display& display);
  void takeKeys(KeyQueue& keys);

  HostTime& time_;
  KeyQueue pending_;
  std::optional<PageVersion> shown_;  // what the page shows now, to skip drawing it again
  std::vector<uint32_t> rgba_;
  std::vector<uint32_t> drawn_;  // the picture the page shows, to draw only what changed
  int drawnWidth_ = 0;
};

}  // namespace spiel
