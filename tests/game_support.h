// Playing whole scripted games in tests and reading them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/scripted/memory_recorder.h"

namespace spiel {

struct PlayedGame {
  MemoryRecorder record;
  bool ended = false;
  int reseeds = 0;
  uint64_t presents = 0;
  uint64_t changedPages = 0;  // presents whose page differs from the one before
};

// Plays a whole game from a script text; the script must parse.
PlayedGame playScript(std::string_view scriptText, bool keepPages = false);

// Keys (a `keys` directive text) that the player types during the n-th present
// of the game, while it draws or pauses.
struct TypedWhileBusy {
  uint64_t present;
  std::string_view keys;
};
PlayedGame playScript(std::string_view scriptText, std::initializer_list<TypedWhileBusy> typed);

// The keys of one `keys` directive text, e.g. "ab\\k{Left}\\r".
std::vector<Key> keysOf(std::string_view keysText);

}  // namespace spiel

namespace spiel::testing {

// The whole content of a file a test or a tool wrote; empty when it cannot be read.
std::string fileText(const std::filesystem::path& path);

// Row r (from 1) of a snapshot, without its trailing blanks.
inline std::string row(const Snapshot& s, int r) {
  std::string text = s.rows.at(static_cast<size_t>(r - 1));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace spiel::testing
