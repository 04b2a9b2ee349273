// Scripts for the scripted host: key chunks and clock readings, one directive a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/host.h"

namespace spiel {

struct Script {
  std::vector<TimeOfDay> clock;
  std::vector<std::vector<Key>> chunks;
};

struct ScriptResult {
  bool ok = false;
  Script script;
  int errorLine = 0;  // 1-based
  std::string error;
};

// Directives:
//   clock HH:MM:SS.CC   a reading for the next reseed
//   keys TEXT           one chunk of key presses; escapes \r \b \t \e \\ \c \xHH \k{NAME}
// Blank lines and lines starting with # are ignored.
ScriptResult parseScript(std::string_view text);

}  // namespace spiel
