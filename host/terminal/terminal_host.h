// Plays the game in the terminal the program was started from.
#pragma once

#include <memory>

#include "host/clock_readings.h"
#include "host/host_settings.h"
#include "host/host_time.h"
#include "screen/host.h"

namespace spiel {

// The host, or why the terminal cannot show the game. A terminal that cannot
// place the cursor (TERM=dumb or unset, a VT52) plays the game as text.
struct TerminalOpening {
  std::unique_ptr<Host> host;
  // With no host: one German sentence for the player, naming the cause.
  const char* refusal = nullptr;
};

// The reasons, each the end of a sentence: the program says whether it also
// looked for a display ("Spielautomat findet keine grafische Anzeige, und ...")
// or was told to play in the terminal.
namespace refusal {
inline constexpr const char kInputNotTerminal[] = "seine Standardeingabe ist kein Terminal";
inline constexpr const char kOutputNotTerminal[] = "seine Standardausgabe ist kein Terminal";
inline constexpr const char kTerminalUnusable[] = "das Terminal l\xC3\xA4sst sich nicht einstellen";
}  // namespace refusal

// The line the program leaves above the shell's prompt when a wait for a key
// ran out (HostSettings::idleLimitNs).
inline constexpr char kIdleEndLine[] =
    "Spielautomat hat zu lange auf eine Taste gewartet und das Spiel beendet.\n";

// The game in the terminal of standard input and output; the host reports
// `dayClock`'s time of day (by default the local time) and paces itself by
// `time` (by default the machine's steady clock; a test's clock for tests).
TerminalOpening openTerminalHost(ReseedClock dayClock = {}, HostTime* time = nullptr, HostSettings settings = {});

}  // namespace spiel
