#include "tests/game_support.h"

#include <cassert>
#include <string>
#include <utility>

#include "game/round.h"
#include "host/scripted/script.h"

namespace spiel {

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
