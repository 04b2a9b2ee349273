// SPIEL_CLOCK fixes the time of day the game reads when it reseeds, for tests
// and bug reports: HH:MM:SS.CC[,HH:MM:SS.CC...], as a script's clock lines.
#pragma once

#include <optional>

#include "host/clock_readings.h"

namespace spiel {

// The clock SPIEL_CLOCK asks for (the local time when it is unset); nullopt,
// after one line on standard error, when its value is malformed.
std::optional<ReseedClock> clockFromEnvironment();

}  // namespace spiel
