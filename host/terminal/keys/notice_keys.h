// Keys typed while the too-small notice hides the game. The game goes on only
// once the terminal is large enough again, so a Ctrl+C waits for that, and
// the keys typed after it (the answer to "Beliebige Taste ...") are kept for
// the game's next wait: the pause after an interrupt would throw them away.
// A second Ctrl+C while the notice still shows ends the program: the player
// who cannot make the terminal larger still gets out from the keyboard.
#pragma once

#include "screen/host.h"

namespace spiel::term {

class NoticeKeys {
 public:
  enum class Route : uint8_t {
    ToGame,  // into the game's queue, as at any other time
    Held,    // kept for the game's next wait for a key
    Quit,    // end the program
  };

  // Where `key`, typed while the notice shows, goes.
  Route typed(Key key);
  // Appends the held keys to `keys`, once; whether there were any.
  bool release(KeyQueue& keys);

 private:
  bool interrupted_ = false;
  KeyQueue held_;
};

}  // namespace spiel::term
