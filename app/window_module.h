// The window host lives in a module of its own, so that SDL2 and the
// libraries it brings are loaded only when a display answers: a player in a
// terminal never maps them.
#pragma once

#include <memory>

#include "host/clock_readings.h"
#include "screen/host.h"

namespace spiel {

// The name of the function the module exports: it opens the window and
// returns its host, which reports the time of day of `dayClock`, or nullptr
// when no window can be opened.
inline constexpr const char* kOpenWindowSymbol = "spiel_open_window_host";
using OpenWindowFunction = Host* (*)(const ReseedClock* dayClock);

// Loads the module from beside the program and opens the window; nullptr when
// no display answers, the module is missing or no window opens.
std::unique_ptr<Host> openWindowModule(const ReseedClock& dayClock);

}  // namespace spiel
