/*
 * Picks the window's first size by trying the larger steps first.
 */
#include "host/window/window_size.h"

#include <initializer_list>

namespace spiel {

Size initialWindowSize(Size usableDesktop) {
  constexpr Size kBase{640, 480};
  // Counted in halves to stay in integers: 3 gives 640 * 3 / 2 = 960 by 720.
  for (const int halves : {4, 3}) {  // 2x, then 1.5x
    const Size s{kBase.width * halves / 2, kBase.height * halves / 2};
    if (s.width <= usableDesktop.width && s.height <= usableDesktop.height) return s;
  }
  return kBase;
}

}  // namespace spiel
