// The local time of day, for the reseed: one reader for every interactive host.
#pragma once

#include <ctime>

#include "screen/host.h"

namespace spiel {

// `local` is a broken-down local time, `milliseconds` the part of its second.
TimeOfDay timeOfDayFrom(const std::tm& local, int milliseconds);
TimeOfDay localTimeOfDay();

}  // namespace spiel
