#include "app/clock_setting.h"

#include <cstdio>
#include <cstdlib>

namespace spiel {

std::optional<ReseedClock> clockFromEnvironment() {
  std::optional<ReseedClock> clock = reseedClockFromSetting(std::getenv("SPIEL_CLOCK"));
  if (!clock) {
    std::fputs("spielautomat: SPIEL_CLOCK must be HH:MM:SS.CC or several of them separated by commas\n",
               stderr);
  }
  return clock;
}

}  // namespace spiel
