// The window after the game's end: the last screen stays until the player
// presses a key, clicks or closes the window (or a while has passed), so that
// the congratulation, the jail lines or the last question can be read.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace spiel {

// How long the last screen stays at most.
inline constexpr uint32_t kEndScreenMilliseconds = 10'000;

// A key, a click, the close button or SIGINT/SIGTERM end it. A modifier or
// lock key alone does not, so that Alt+Enter can still toggle fullscreen;
// nor does a key held down from before, nor the fullscreen keys.
bool endsLastScreen(const SDL_Event& event);

}  // namespace spiel
