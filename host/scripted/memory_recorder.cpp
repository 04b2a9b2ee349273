/*
 * Both callbacks go through one copying step, so a snapshot stays as it was while the game draws
 * on.
 */
#include "host/scripted/memory_recorder.h"

#include "host/scripted/capture.h"

namespace spiel {

Snapshot MemoryRecorder::take(const Display& display) const {
  Snapshot s;
  s.mode = display.mode();
  s.cursor = display.cursor();
  s.rows = rowTexts(display);
  s.beeps = display.beeps();
  s.width = display.width();
  s.height = display.height();
  // Without kept pages `pixels` stays empty, though `width` and `height` are still set.
  if (keepPages_) {
    s.pixels.assign(display.pixels().begin(), display.pixels().end());
  }
  return s;
}

void MemoryRecorder::onWait(int, const Display& display) { waits.push_back(take(display)); }

void MemoryRecorder::onEnd(const Display& display) { end = take(display); }

}  // namespace spiel
