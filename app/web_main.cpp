// The program on a web page: one game after another, each started by the player.
#include "game/round.h"
#include "host/web/web_host.h"

int main() {
  spiel::WebHost host;
  for (;;) {
    spiel::runGame(host);
    host.awaitNewGame();
  }
}
