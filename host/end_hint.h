// The words the interactive hosts show beside the game's last screen while it
// waits for the player's key, where the game's own page has no room for them.
#pragma once

namespace spiel {

// ASCII only, so that every title bar and terminal shows it alike.
inline constexpr const char* kEndHint = "Spielautomat - Spielende: eine Taste beendet";

}  // namespace spiel
