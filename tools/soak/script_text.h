// Writes a script in the form parseScript reads, so that a generated game can
// be replayed (and kept, and given to spielautomat-replay).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "host/scripted/key_names.h"
#include "host/scripted/script.h"

namespace spiel::soak {

// The escaped text of one key; empty for a key no script can name (Ctrl+Break).
inline std::string keyText(Key key) {
  if (key.isExtended()) {
    const std::string_view name = keyNameOf(key.scan);
    return name.empty() ? std::string() : "\\k{" + std::string(name) + "}";
  }
  switch (key.code) {
    case kEnter: return "\\r";
    case kBackspace: return "\\b";
    case kTab: return "\\t";
    case kEsc: return "\\e";
    case kInterrupt: return "\\c";
    case '\\': return "\\\\";
    default: break;
  }
  if (key.code >= 0x20 && key.code < 0x7F) return std::string(1, static_cast<char>(key.code));
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", key.code);
  return escaped;
}

inline std::string scriptText(const Script& script) {
  std::string text;
  char line[32];
  for (const TimeOfDay& t : script.clock) {
    std::snprintf(line, sizeof line, "clock %02d:%02d:%02d.%02d\n", t.hours, t.minutes, t.seconds, t.hundredths);
    text += line;
  }
  for (const std::vector<Key>& chunk : script.chunks) {
    text += "keys ";
    for (Key key : chunk) text += keyText(key);
    text += '\n';
  }
  return text;
}

}  // namespace spiel::soak
