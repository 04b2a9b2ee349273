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

// The same reading a line at a time, for a reader that takes the script as a
// stream and holds no more of it than a line.
class ScriptBuilder {
 public:
  // The next line, without its line break (a CR before it is dropped here).
  // False once a line is unusable: the result then says which and why.
  bool add(std::string_view line);
  // Stops at `lineNumber` (the line that would come next, or the one being
  // read) with `why`, as a line the builder cannot take would.
  void fail(int lineNumber, std::string why);
  // The script so far, or the first failure.
  ScriptResult finish() &&;
  // The number of the last line added.
  int lines() const { return lineNumber_; }

 private:
  ScriptResult result_;
  int lineNumber_ = 0;
  bool failed_ = false;
};

}  // namespace spiel
