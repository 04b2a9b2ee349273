// The local time of day, for the game's reseed.
#pragma once

#include <ctime>

#include "screen/host.h"

namespace spiel {

// `local` is a broken-down local time, `milliseconds` the part of its second.
TimeOfDay timeOfDayFrom(const std::tm& local, int milliseconds);
TimeOfDay localTimeOfDay();

}  // namespace spiel
