// A host that is nothing but the shared presenter over a platform: an
// interactive host's pacing, without the beep, the time of day or the end.
#pragma once

#include "host/paced_presenter.h"
#include "screen/host.h"

namespace spiel::testing {

class PresenterHost final : public Host {
 public:
  explicit PresenterHost(PacedPlatform& platform) : pacing_(platform) {}
  bool present(const Display& d, KeyQueue& keys) override { return pacing_.present(d, keys); }
  bool hold(const Display& d, int ticks, KeyQueue& keys) override { return pacing_.hold(d, ticks, keys); }
  bool waitForKeys(const Display& d, KeyQueue& keys) override { return pacing_.waitForKeys(d, keys); }
  void beep() override {}
  TimeOfDay timeOfDay() override { return {}; }
  void end(const Display&, StopReason) override {}

 private:
  PacedPresenter pacing_;
};

}  // namespace spiel::testing
