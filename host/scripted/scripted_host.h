// A host for tests and replays: keys come from a script, the clock from a list
// of readings, and nothing is paced. A recorder, when given, sees every wait
// and the end.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/scripted/script.h"
#include "screen/host.h"

namespace spiel {

class ReplayRecorder {
 public:
  virtual ~ReplayRecorder() = default;
  // A wait of the game for keys, numbered from 1, before its chunk is delivered.
  virtual void onWait(int n, const Display& display) = 0;
  virtual void onEnd(const Display& display) = 0;
  virtual void onExhausted() = 0;
  // Whether the recorder cannot go on (its output failed): the game then gets no more keys.
  virtual bool failed() const { return false; }
};

class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(Script script, ReplayRecorder* recorder = nullptr);

  bool present(const Display& display, KeyQueue& keys) override;
  // Counted tick by tick, as presents of the same page, so that a replay's
  // figures and the keys typed during the n-th present stay where they were.
  bool hold(const Display& display, int ticks, KeyQueue& keys) override;
  bool waitForKeys(const Display& display, KeyQueue& keys) override;
  void beep() override;
  TimeOfDay timeOfDay() override;
  void end(const Display& last, StopReason) override;

  // Keys the player types while the game is busy: they join the queue during
  // the n-th present of the game (counted from 1), as keys pressed during an
  // animation would. For tests; scripts deliver keys only at waits.
  void typeDuringPresent(uint64_t n, std::vector<Key> keys);

  bool ended() const { return ended_; }          // the game reached one of its ends
  bool exhausted() const { return exhausted_; }  // the game waited with no chunk left
  int waits() const { return waits_; }
  uint64_t presents() const { return presents_; }
  // Presents whose page differs from the one presented before: what a host
  // that skips unchanged pages draws.
  uint64_t changedPages() const { return changedPages_; }
  int reseeds() const { return reseeds_; }

 private:
  // One present's worth of time: its count, and the keys typed during it.
  void passPresent(KeyQueue& keys);

  Script script_;
  ReplayRecorder* recorder_;
  size_t nextChunk_ = 0;
  int waits_ = 0;
  int reseeds_ = 0;
  uint64_t presents_ = 0;
  uint64_t changedPages_ = 0;
  std::optional<uint64_t> presentedPicture_;
  std::map<uint64_t, std::vector<Key>> typedDuringPresents_;
  bool ended_ = false;
  bool exhausted_ = false;
};

}  // namespace spiel
