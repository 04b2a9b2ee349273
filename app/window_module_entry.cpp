// The one function the window module exports (its other symbols stay inside).
#include <type_traits>

#include "app/window_module.h"
#include "host/window/window_host.h"

extern "C" __attribute__((visibility("default"))) spiel::Host* spiel_open_window_host(
    const spiel::ReseedClock* dayClock, const spiel::HostSettings* settings) {
  static_assert(std::is_same_v<decltype(&spiel_open_window_host), spiel::OpenWindowFunction>,
                "the loader calls the entry by this type");
  return spiel::openWindowHost(*dayClock, nullptr, *settings).release();
}
