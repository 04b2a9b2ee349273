#include "host/local_clock.h"

#include <algorithm>
#include <chrono>

namespace spiel {

TimeOfDay timeOfDayFrom(const std::tm& local, int milliseconds) {
  // A leap second (tm_sec 60) is shown as the last second of its minute.
  return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                   std::clamp(milliseconds / 10, 0, 99)};
}

TimeOfDay localTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count();
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  return timeOfDayFrom(local, static_cast<int>(millis));
}

}  // namespace spiel
