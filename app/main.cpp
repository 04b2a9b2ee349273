// The program: picks the host the player can see, then plays one game.
#include <cstdio>
#include <memory>

#include "game/round.h"
#include "screen/host.h"
#ifdef SPIEL_HAVE_WINDOW
#include "host/window/window_host.h"
#endif
#ifdef SPIEL_HAVE_TERMINAL
#include "host/terminal/terminal_host.h"
#endif

int main() {
  std::unique_ptr<spiel::Host> host;
#ifdef SPIEL_HAVE_WINDOW
  host = spiel::openWindowHost();
#endif
#ifdef SPIEL_HAVE_TERMINAL
  if (!host) host = spiel::openTerminalHost();
#endif
  if (!host) {
    std::fputs("Spielautomat braucht eine grafische Anzeige oder ein Terminal, das den Cursor setzen kann.\n",
               stderr);
    return 1;
  }
  spiel::runGame(*host);
  return 0;
}
