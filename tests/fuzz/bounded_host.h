// The scripted host, closed by the player once the game starts more rounds
// than a fuzz target wants: enough to reach every stage, while a long script
// cannot make one input slow.
#pragma once

#include <utility>

#include "host/scripted/scripted_host.h"

namespace spiel::fuzz {

class BoundedHost : public Host {
 public:
  BoundedHost(Script script, ReplayRecorder& recorder, int maxRounds)
      : inner_(std::move(script), &recorder), maxRounds_(maxRounds) {}

  bool present(const Display& display, KeyQueue& keys) override {
    return !closed_ && inner_.present(display, keys);
  }
  bool hold(const Display& display, int ticks, KeyQueue& keys) override {
    return !closed_ && inner_.hold(display, ticks, keys);
  }
  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    return !closed_ && inner_.waitForKeys(display, keys);
  }
  void beep() override { inner_.beep(); }
  TimeOfDay timeOfDay() override {
    if (inner_.reseeds() >= maxRounds_) closed_ = true;
    return inner_.timeOfDay();
  }
  void end(const Display& last, StopReason why) override { inner_.end(last, why); }

  const ScriptedHost& inner() const { return inner_; }
  bool closed() const { return closed_; }

 private:
  ScriptedHost inner_;
  int maxRounds_;
  bool closed_ = false;
};

}  // namespace spiel::fuzz
