// Whether a graphical display answers, asked without any window library, so
// that a player in a terminal never loads one.
#pragma once

#include <string>
#include <string_view>

namespace spiel {

// The environment a display is named in.
struct DisplayNames {
  std::string_view x11;             // DISPLAY
  std::string_view wayland;         // WAYLAND_DISPLAY
  std::string_view runtimeDir;      // XDG_RUNTIME_DIR, where Wayland's sockets lie
  std::string_view videoDriver;     // SDL_VIDEODRIVER: the player chose a driver
};
DisplayNames displayNamesFromEnvironment();

// The local socket paths a display of these names listens on: X11's for a
// local display (":0", ":1.0", "unix:2"), Wayland's. `remote` is set when
// DISPLAY names another host, which only a connection can try.
struct DisplaySockets {
  std::string x11Path;
  std::string waylandPath;
  bool remote = false;
};
DisplaySockets displaySockets(const DisplayNames& names);

// True when a named display accepts a connection: a local X11 or Wayland
// socket that connects, a remote X11 display or a chosen video driver (which
// the window host itself then tries). Where there are no such sockets (macOS,
// Windows), always true.
bool displayAnswers(const DisplayNames& names);
inline bool displayAnswers() { return displayAnswers(displayNamesFromEnvironment()); }

}  // namespace spiel
