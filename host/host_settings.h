// What the player chose for the host on the command line and in the locale:
// how it shows the game, not what the game does.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel {

struct HostSettings {
  // The calm picture (host/calm_picture.h): no part of the picture changes
  // more than three times a second, for players who are sensitive to flashing.
  bool calm = false;
  // How long a wait for a key may last (--idle); when it runs out the game
  // ends as if no key would ever come, and the host says why as it gives the
  // terminal back. Without it a wait lasts as long as it takes.
  std::optional<int64_t> idleLimitNs;
  // The game as lines of text without a picture (the terminal alone): for a
  // screen reader or a braille display, and for a terminal that cannot place
  // the cursor.
  bool text = false;
  // The locale's character set is UTF-8; where it is not, text goes out as ASCII.
  bool utf8 = true;
};

}  // namespace spiel
