// The program: reads its command line, picks the host the player can see,
// then plays one game.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/clock_setting.h"
#include "app/command_line.h"
#include "app/start_limits.h"
#include "game/round.h"
#include "screen/host.h"
#ifdef SPIEL_HAVE_WINDOW
#include "app/window_module.h"
#endif
#ifdef SPIEL_HAVE_TERMINAL
#include "host/terminal/terminal_host.h"
#endif

// Returns 0 after a game, help or version, 1 when the limits or the hosts allow no game, and 2 for
// a wrong command line or clock value. The command line comes first, so help works without a
// display and whatever the clock setting holds.
int main(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the range is empty.
  const spiel::CommandLine line =
      spiel::readCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc}, spiel::localeShowsUtf8());
  if (!line.play) {
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    return line.status;
  }
  // A malformed value has already been reported, so only the status is left to give.
  std::optional<spiel::ReseedClock> dayClock = spiel::clockFromEnvironment();
  if (!dayClock) return spiel::kUsageStatus;
  if (const char* limit = spiel::startLimitRefusal()) {
    std::fprintf(stderr, "Spielautomat kann nicht starten: %s.\n", limit);
    return 1;
  }
  std::unique_ptr<spiel::Host> host;
#ifdef SPIEL_HAVE_WINDOW
  std::string noWindow;
  // Stays true when the display answered but the window failed, which decides the wording of a
  // later terminal refusal.
  [[maybe_unused]] bool displayAnswered = false;
  if (line.host != spiel::HostChoice::Terminal) {
    spiel::WindowOpening window = spiel::openWindowModule(*dayClock, line.settings);
    host = std::move(window.host);
    noWindow = window.refusal;
    displayAnswered = window.displayAnswered;
    // A display answered but no window came: the terminal still plays, and
    // the reason stays on the screen the player returns to.
    if (!host && displayAnswered && line.host != spiel::HostChoice::Window) {
      std::fprintf(stderr, "spielautomat: Kein Fenster: %s.\n", noWindow.c_str());
    }
  }
#else
  const std::string noWindow = "dieses Programm ist ohne Fenster gebaut";
  [[maybe_unused]] const bool displayAnswered = false;
#endif
  // An explicit --window never falls back to the terminal.
  if (!host && line.host == spiel::HostChoice::Window) {
    std::fprintf(stderr, "spielautomat: Kein Fenster: %s.\n", noWindow.c_str());
    return 1;
  }
#ifdef SPIEL_HAVE_TERMINAL
  if (!host) {
    spiel::TerminalOpening terminal = spiel::openTerminalHost(*dayClock, nullptr, line.settings);
    if (!terminal.host) {
      // Where a display answered, the window's refusal is on the line above.
      const bool terminalOnly = line.host == spiel::HostChoice::Terminal || displayAnswered;
      // The second wording says that no display was found, so it is used only when neither
      // --terminal was given nor a display answered.
      std::fprintf(stderr,
                   terminalOnly ? "Spielautomat kann nicht im Terminal spielen: %s.\n"
                                : "Spielautomat findet keine grafische Anzeige, und %s.\n",
                   terminal.refusal);
      return 1;
    }
    host = std::move(terminal.host);
  }
#endif
  // Reached without a host only in a build without the terminal, since the block above either sets
  // one or returns.
  if (!host) {
    std::fputs(line.host == spiel::HostChoice::Terminal
                   ? "spielautomat: Kein Terminal: dieses Programm ist ohne Terminal gebaut.\n"
                   : "Spielautomat braucht eine grafische Anzeige.\n",
               stderr);
    return 1;
  }
  // main owns the host, which therefore outlives the game.
  spiel::runGame(*host);
  return 0;
}
