// The program: picks the host the player can see, then plays one game.
#include <cstdio>
#include <memory>
#include <utility>

#include "game/round.h"
#include "screen/host.h"
#ifdef SPIEL_HAVE_WINDOW
#include "app/window_module.h"
#endif
#ifdef SPIEL_HAVE_TERMINAL
#include "host/terminal/terminal_host.h"
#endif

int main() {
  std::unique_ptr<spiel::Host> host;
#ifdef SPIEL_HAVE_WINDOW
  host = spiel::openWindowModule();
#endif
  const char* refusal = "Spielautomat braucht eine grafische Anzeige.";
#ifdef SPIEL_HAVE_TERMINAL
  if (!host) {
    spiel::TerminalOpening terminal = spiel::openTerminalHost();
    host = std::move(terminal.host);
    refusal = terminal.refusal;
  }
#endif
  if (!host) {
    std::fprintf(stderr, "%s\n", refusal);
    return 1;
  }
  spiel::runGame(*host);
  return 0;
}
