// Plays the game in an SDL2 window.
#pragma once

#include <memory>

#include "host/clock_readings.h"
#include "screen/host.h"

namespace spiel {

// nullptr when no window can be opened (no display). The host reports
// `dayClock`'s time of day.
std::unique_ptr<Host> openWindowHost(ReseedClock dayClock);

}  // namespace spiel
