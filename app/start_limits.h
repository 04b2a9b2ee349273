// Whether the limits the process was started under (ulimit, a shared host's
// per-session limits) leave room for a game. A game that could not take the
// terminal, or that ran out of memory once it had, would leave the player a
// refusal naming the wrong cause or a library's abort; the limit is named
// before anything is shown instead.
#pragma once

namespace spiel {

// Descriptors a game opens beyond standard input, output and error (the
// terminal host's note pipe).
inline constexpr int kSpareDescriptorsNeeded = 2;
// Address space a game takes beyond what the loaded program has at this
// point; a release build grows by less than half of it in a whole game.
inline constexpr long kSpareMemoryNeeded = 1L << 20;

namespace startLimit {
inline constexpr char kTooFewDescriptors[] =
    "das System erlaubt ihm nicht genug offene Dateien (ulimit -n)";
inline constexpr char kTooLittleMemory[] = "das System l\xC3\xA4sst ihm nicht genug Speicher (ulimit -v)";
}  // namespace startLimit

// The limit that leaves no room, as the end of a German sentence ("Spielautomat
// kann nicht starten: ..."), or nullptr when there is room.
const char* startLimitRefusal();

}  // namespace spiel
