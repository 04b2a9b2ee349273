#include "host/scripted/memory_recorder.h"

#include <cassert>
#include <string>

#include "game/round.h"
#include "host/scripted/capture.h"

namespace spiel {

Snapshot MemoryRecorder::take(const Display& display) const {
  Snapshot s;
  s.mode = display.mode;
  s.cursor = display.cursor;
  s.rows = rowTexts(display);
  s.beeps = display.beeps;
  s.width = display.width;
  s.height = display.height;
  if (keepPages_) {
    s.pixels.assign(display.pixels.begin(),
                    display.pixels.begin() + static_cast<std::ptrdiff_t>(display.width) * display.height);
  }
  return s;
}

void MemoryRecorder::onWait(int, const Display& display) { waits.push_back(take(display)); }

void MemoryRecorder::onEnd(const Display& display) { end = take(display); }

PlayedGame playScript(std::string_view scriptText, bool keepPages) {
  ScriptResult parsed = parseScript(scriptText);
  assert(parsed.ok && "test scripts parse");
  PlayedGame game{MemoryRecorder(keepPages), false, 0};
  ScriptedHost host(std::move(parsed.script), &game.record);
  runGame(host);
  game.ended = host.ended();
  game.reseeds = host.reseeds();
  return game;
}

std::vector<Key> keysOf(std::string_view keysText) {
  ScriptResult parsed = parseScript("keys " + std::string(keysText));
  assert(parsed.ok && parsed.script.chunks.size() == 1 && "test keys parse");
  return parsed.script.chunks.front();
}

}  // namespace spiel
