// The window host lives in a module of its own, so that SDL2 and the
// libraries it brings are loaded only when a display answers: a player in a
// terminal never maps them.
#pragma once

#include <memory>
#include <string>

#include "host/clock_readings.h"
#include "host/host_settings.h"
#include "screen/host.h"

namespace spiel {

// The name of the function the module exports: it opens the window and
// returns its host, which reports the time of day of `dayClock`, or nullptr
// when no window can be opened.
inline constexpr const char* kOpenWindowSymbol = "spiel_open_window_host";
using OpenWindowFunction = Host* (*)(const ReseedClock* dayClock, const HostSettings* settings);

// The window's host, or why there is none: no display answers, the module
// does not load (the loader's reason, with the path) or no window opens. A
// player who asked for the window is told the reason as it is.
struct WindowOpening {
  std::unique_ptr<Host> host;
  std::string refusal;           // set when there is no host
  bool displayAnswered = false;  // a display answered, so the refusal is news
};

// Loads the module from beside the program and opens the window.
WindowOpening openWindowModule(const ReseedClock& dayClock, const HostSettings& settings);

}  // namespace spiel
