/*
 * Tries SDL's video drivers one at a time and keeps the first that initialises.
 */
#include "host/window/desktop_video.h"

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>

namespace spiel {

bool initDesktopVideo() {
#if defined(__unix__) && !defined(__APPLE__)
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    // SDL 2's own order of the two.
    for (const char* driver : {"x11", "wayland"}) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
      SDL_Quit();
    }
    // The failed tries leave their last hint set; without this a later SDL_Init would still be
    // tied to wayland.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return false;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  SDL_Quit();
  return false;
}

}  // namespace spiel
