// The program: reads its command line, picks the host the player can see,
// then plays one game.
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "app/clock_setting.h"
#include "app/command_line.h"
#include "game/round.h"
#include "screen/host.h"
#ifdef SPIEL_HAVE_WINDOW
#include "app/window_module.h"
#endif
#ifdef SPIEL_HAVE_TERMINAL
#include "host/terminal/terminal_host.h"
#endif

int main(int argc, char** argv) {
  const spiel::CommandLine line =
      spiel::readCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc}, spiel::localeShowsUtf8());
  if (!line.play) {
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    return line.status;
  }
  std::optional<spiel::ReseedClock> dayClock = spiel::clockFromEnvironment();
  if (!dayClock) return 2;
  std::unique_ptr<spiel::Host> host;
#ifdef SPIEL_HAVE_WINDOW
  if (line.host != spiel::HostChoice::Terminal) host = spiel::openWindowModule(*dayClock);
  const char* noWindow = "spielautomat: Kein Fenster: keine grafische Anzeige antwortet (DISPLAY, WAYLAND_DISPLAY).";
#else
  const char* noWindow = "spielautomat: Kein Fenster: dieses Programm ist ohne Fenster gebaut.";
#endif
  if (!host && line.host == spiel::HostChoice::Window) {
    std::fprintf(stderr, "%s\n", noWindow);
    return 1;
  }
#ifdef SPIEL_HAVE_TERMINAL
  if (!host) {
    spiel::TerminalOpening terminal = spiel::openTerminalHost(*dayClock);
    if (!terminal.host) {
      std::fprintf(stderr,
                   line.host == spiel::HostChoice::Terminal ? "Spielautomat kann nicht im Terminal spielen: %s.\n"
                                                            : "Spielautomat findet keine grafische Anzeige, und %s.\n",
                   terminal.refusal);
      return 1;
    }
    host = std::move(terminal.host);
  }
#endif
  if (!host) {
    std::fputs(line.host == spiel::HostChoice::Terminal
                   ? "spielautomat: Kein Terminal: dieses Programm ist ohne Terminal gebaut.\n"
                   : "Spielautomat braucht eine grafische Anzeige.\n",
               stderr);
    return 1;
  }
  spiel::runGame(*host);
  return 0;
}
