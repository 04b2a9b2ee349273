#include "host/scripted/scripted_host.h"

#include <utility>

#include "host/clock_readings.h"

namespace spiel {

ScriptedHost::ScriptedHost(Script script, ReplayRecorder* recorder)
    : script_(std::move(script)), recorder_(recorder) {}

void ScriptedHost::passPresent(KeyQueue& keys) {
  ++presents_;
  if (const auto typed = typedDuringPresents_.find(presents_); typed != typedDuringPresents_.end()) {
    keys.insert(keys.end(), typed->second.begin(), typed->second.end());
  }
}

bool ScriptedHost::present(const Display& display, KeyQueue& keys) {
  if (presentedPicture_ != display.pictureVersion()) {
    ++changedPages_;
    presentedPicture_ = display.pictureVersion();
  }
  passPresent(keys);
  return true;
}

// A still stretch counts as that many presents of the page shown, which
// changes nothing: the display handed over may already be the next page.
bool ScriptedHost::hold(const Display&, int ticks, KeyQueue& keys) {
  for (int tick = 0; tick < ticks; ++tick) passPresent(keys);
  return true;
}

void ScriptedHost::typeDuringPresent(uint64_t n, std::vector<Key> keys) {
  std::vector<Key>& typed = typedDuringPresents_[n];
  typed.insert(typed.end(), keys.begin(), keys.end());
}

bool ScriptedHost::waitForKeys(const Display& display, KeyQueue& keys) {
  ++waits_;
  if (recorder_) recorder_->onWait(waits_, display);
  // Asked after onWait, so a failure while recording this very wait stops the game at once, with
  // no chunk used up and exhausted_ still false.
  if (recorder_ && recorder_->failed()) return false;
  if (nextChunk_ >= script_.chunks.size()) {
    exhausted_ = true;
    if (recorder_) recorder_->onExhausted();
    return false;
  }
  for (Key key : script_.chunks[nextChunk_]) keys.push_back(key);
  ++nextChunk_;
  return true;
}

void ScriptedHost::beep() {}

// The n-th reading goes to the n-th reseed; the last one repeats.
TimeOfDay ScriptedHost::timeOfDay() {
  const size_t n = static_cast<size_t>(reseeds_++);
  if (script_.clock.empty()) return TimeOfDay{};
  return readingForReseed(script_.clock, n);
}

void ScriptedHost::end(const Display& last, StopReason) {
  if (exhausted_) return;
  ended_ = true;
  if (recorder_) recorder_->onEnd(last);
}

}  // namespace spiel
