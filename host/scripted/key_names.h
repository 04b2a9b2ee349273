// The extended keys a script names as \k{NAME}: one table, read by the script
// reader and written by whatever writes scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace spiel {

// The scan code of a key name (case counts); nothing for a name no key has.
std::optional<uint8_t> scanOfKeyName(std::string_view name);
// The name of an extended key; empty for a key no script can name (Ctrl+Break, PgUp...).
std::string_view keyNameOf(uint8_t scan);

}  // namespace spiel
