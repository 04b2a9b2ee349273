// Plays the game in an SDL2 window.
#pragma once

#include <memory>

#include "host/clock_readings.h"
#include "host/host_settings.h"
#include "host/host_time.h"
#include "screen/host.h"

namespace spiel {

// nullptr when no window can be opened (no display). The host reports
// `dayClock`'s time of day and paces itself by `time` (by default the
// machine's steady clock; a test's clock for tests).
std::unique_ptr<Host> openWindowHost(ReseedClock dayClock, HostTime* time = nullptr, HostSettings settings = {});

}  // namespace spiel
