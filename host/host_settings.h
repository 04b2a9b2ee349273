// What the player chose for the host on the command line: how it shows the
// game, not what the game does.
#pragma once

namespace spiel {

struct HostSettings {
  // The calm picture (host/calm_picture.h): no part of the picture changes
  // more than three times a second, for players who are sensitive to flashing.
  bool calm = false;
};

}  // namespace spiel
