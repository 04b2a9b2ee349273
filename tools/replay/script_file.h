// The replay's script, read from its file as a stream: never more of it in
// memory than one line and the keys taken so far, whatever the file is.
#pragma once

#include <cstddef>
#include <string>

#include "host/scripted/script.h"

namespace spiel::replay {

// A line of more than this many bytes, or a script of more in all, is no
// script: the longest test script is far below either, and the limits keep
// what a run holds small (docs/replay.md).
inline constexpr size_t kMostLineBytes = 64 * 1024;
inline constexpr size_t kMostScriptBytes = 1024 * 1024;

struct ScriptFile {
  ScriptResult parsed;
  // When the file itself is unusable (missing, a folder, a device, too long
  // before a line is read), why; errorLine is then 0.
  std::string unusable;
};

// Reads `path`: a regular file or a pipe. A folder or a device is refused
// before anything is read, as is a regular file larger than the limit.
ScriptFile readScriptFile(const char* path, size_t mostLineBytes = kMostLineBytes,
                          size_t mostScriptBytes = kMostScriptBytes);

}  // namespace spiel::replay
