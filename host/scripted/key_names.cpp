/*
 * Translates between key names and scan codes by searching one table in both directions. Sharing
 * the table keeps what is read and what is written in step.
 */
#include "host/scripted/key_names.h"

#include <array>
#include <utility>

#include "screen/host.h"

namespace spiel {
namespace {

constexpr uint8_t functionKey(int n) { return static_cast<uint8_t>(scan::F1 + n - 1); }
// functionKey only adds to F1, so F3 is F1 + 2; a gap in the codes would stop the build here.
static_assert(functionKey(10) == scan::F10, "F1..F10 have consecutive scan codes");

// The size must match the list: a spare pair would have an empty name and code 0, which both
// searches would find.
constexpr std::array<std::pair<std::string_view, uint8_t>, 22> kKeyNames{{
    {"Left", scan::Left},
    {"Right", scan::Right},
    {"Up", scan::Up},
    {"Down", scan::Down},
    {"Home", scan::Home},
    {"End", scan::End},
    {"Ins", scan::Ins},
    {"Del", scan::Del},
    {"CtrlLeft", scan::CtrlLeft},
    {"CtrlRight", scan::CtrlRight},
    {"CtrlEnd", scan::CtrlEnd},
    {"CtrlHome", scan::CtrlHome},
    {"F1", functionKey(1)},
    {"F2", functionKey(2)},
    {"F3", functionKey(3)},
    {"F4", functionKey(4)},
    {"F5", functionKey(5)},
    {"F6", functionKey(6)},
    {"F7", functionKey(7)},
    {"F8", functionKey(8)},
    {"F9", functionKey(9)},
    {"F10", functionKey(10)},
}};

}  // namespace

std::optional<uint8_t> scanOfKeyName(std::string_view name) {
  for (const auto& [keyName, code] : kKeyNames) {
    if (keyName == name) return code;
  }
  return std::nullopt;
}

std::string_view keyNameOf(uint8_t scan) {
  for (const auto& [keyName, code] : kKeyNames) {
    if (code == scan) return keyName;
  }
  return {};
}

}  // namespace spiel
