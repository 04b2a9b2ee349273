// The words the interactive hosts show beside the game's last screen while it
// waits for the player's key, where the game's own page has no room for them.
#pragma once

#include <cstdint>

namespace spiel {

// ASCII only, so that every title bar and terminal shows it alike.
inline constexpr const char* kEndHint = "Spielautomat - Spielende: eine Taste beendet";

// Keys that come this soon after the last screen shows were on their way
// before it, typed for the game: they do not end it (the page waits as long,
// web_page.js's typedAheadMilliseconds).
inline constexpr int64_t kTypedAheadNs = 500'000'000;

}  // namespace spiel
