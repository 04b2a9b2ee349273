// Writes a script in the form parseScript reads, so that a generated game can
// be replayed (and kept, and given to spielautomat-replay). Header-only so that
// its test needs no library.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "host/scripted/script.h"

namespace spiel::soak {

// The extended keys scripts can name.
inline constexpr std::array<std::pair<uint8_t, std::string_view>, 22> kKeyNames{{
    {scan::Left, "Left"}, {scan::Right, "Right"}, {scan::Up, "Up"}, {scan::Down, "Down"},
    {scan::Home, "Home"}, {scan::End, "End"}, {scan::Ins, "Ins"}, {scan::Del, "Del"},
    {scan::CtrlLeft, "CtrlLeft"}, {scan::CtrlRight, "CtrlRight"}, {scan::CtrlEnd, "CtrlEnd"},
    {scan::CtrlHome, "CtrlHome"}, {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"},
    {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"},
}};

// The escaped text of one key; empty for a key no script can name (Ctrl+Break).
inline std::string keyText(Key key) {
  if (key.isExtended()) {
    for (const auto& [code, name] : kKeyNames) {
      if (code == key.scan) return "\\k{" + std::string(name) + "}";
    }
    return {};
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
