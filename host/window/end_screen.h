// The window after the game's end: the last screen stays until the player
// presses a key, clicks or closes the window (or a while has passed), so that
// the congratulation, the jail lines or the last question can be read.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace spiel {

// How long the last screen stays at most.
inline constexpr uint32_t kEndScreenMilliseconds = 10'000;

enum class EndScreenStep : uint8_t {
  Keep,              // the last screen stays
  Close,             // a key, a click, the close button, SIGINT/SIGTERM
  ToggleFullscreen,  // Alt+Enter or F11 act as during the game
  Redraw,            // the window's contents were lost or its size changed
  RendererReset,     // the renderer lost its textures
};

// A modifier or lock key alone keeps the screen, so that Alt+Enter can still
// toggle fullscreen; so does a key held down from before.
EndScreenStep endScreenStep(const SDL_Event& event);

}  // namespace spiel
