/*
 * Passes the raw result of getenv, null when the variable is unset, straight to
 * reseedClockFromSetting and adds only the message on failure.
 */
#include "app/clock_setting.h"

#include <cstdio>
#include <cstdlib>

namespace spiel {

std::optional<ReseedClock> clockFromEnvironment() {
  std::optional<ReseedClock> clock = reseedClockFromSetting(std::getenv("SPIEL_CLOCK"));
  if (!clock) {
    std::fputs("spielautomat: SPIEL_CLOCK muss die Form HH:MM:SS.CC haben, mehrere Zeiten durch Kommas getrennt.\n",
               stderr);
  }
  return clock;
}

}  // namespace spiel
