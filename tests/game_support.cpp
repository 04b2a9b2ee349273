/*
 * Turns script text into a played game whose recording and counters a test can inspect. Both
 * playScript overloads go through play, which parses the text and runs the game on a scripted
 * host. Parse errors become non-fatal test failures, so callers still get a value back: a game
 * with ended false, or no keys.
 */
#include "tests/game_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "game/round.h"
#include "host/scripted/script.h"

namespace spiel {

namespace {

PlayedGame play(std::string_view scriptText, bool keepPages, std::initializer_list<TypedWhileBusy> typed) {
  ScriptResult parsed = parseScript(scriptText);
  PlayedGame game{MemoryRecorder(keepPages), false, 0, 0, 0};
  if (!parsed.ok) {
    ADD_FAILURE() << "the test script does not parse: line " << parsed.errorLine << ": " << parsed.error;
    return game;
  }
  // The host keeps recording through this pointer, so game is declared before it and outlives it.
  ScriptedHost host(std::move(parsed.script), &game.record);
  // Must precede runGame, which makes the presents these keys are tied to.
  for (const TypedWhileBusy& keys : typed) host.typeDuringPresent(keys.present, keysOf(keys.keys));
  runGame(host);
  game.ended = host.ended();
  game.reseeds = host.reseeds();
  game.presents = host.presents();
  game.changedPages = host.changedPages();
  return game;
}

}  // namespace

PlayedGame playScript(std::string_view scriptText, bool keepPages) { return play(scriptText, keepPages, {}); }

PlayedGame playScript(std::string_view scriptText, std::initializer_list<TypedWhileBusy> typed) {
  return play(scriptText, false, typed);
}

std::vector<Key> keysOf(std::string_view keysText) {
  // The prefix makes the text a one-directive script: "4\\r" is parsed as "keys 4\\r".
  ScriptResult parsed = parseScript("keys " + std::string(keysText));
  if (!parsed.ok || parsed.script.chunks.size() != 1) {
    ADD_FAILURE() << "the test keys '" << keysText << "' do not parse: " << parsed.error;
    return {};
  }
  return parsed.script.chunks.front();
}

}  // namespace spiel

namespace spiel::testing {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  // A file that did not open inserts nothing and sets only the stream's failbit, so str() returns
  // "".
  text << in.rdbuf();
  return text.str();
}

}  // namespace spiel::testing
