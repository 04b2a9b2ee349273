// SDL's video, on a driver that shows a window on the player's desktop.
#pragma once

namespace spiel {

// Initialises SDL's video subsystem. On Linux and the BSDs only X11 and
// Wayland count: SDL would otherwise fall through to drivers that draw off
// screen or take over the console, and the game would wait for keys in a
// window nobody sees. SDL_VIDEODRIVER, when set, names the driver instead.
// False when none opens; SDL is then shut down again.
bool initDesktopVideo();

}  // namespace spiel
