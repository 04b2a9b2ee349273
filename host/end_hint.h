// The words the interactive hosts show beside the game's last screen while it
// waits for the player's key, where the game's own page has no room for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace spiel {

// ASCII only, so that every title bar and terminal shows it alike.
inline constexpr const char* kEndHint = "Spielautomat - Spielende: eine Taste beendet";

// The same without the program's name, for the program's own picture, where
// the name goes without saying (a fullscreen window's).
inline constexpr std::string_view kEndHintWords = "Spielende: eine Taste beendet";
static_assert(std::string_view(kEndHint).ends_with(kEndHintWords), "the words are the hint's own");

// Keys that come this soon after the last screen shows were on their way
// before it, typed for the game: they do not end it (the page waits as long,
// web_page.js's typedAheadMilliseconds).
inline constexpr int64_t kTypedAheadNs = 500'000'000;

}  // namespace spiel
