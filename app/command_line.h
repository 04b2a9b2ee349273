// The program's command line: what it asks for, and the texts it answers
// with. The game itself takes nothing from it; the line only chooses the host
// or asks for help or the version instead of a game.
#pragma once

#include <span>
#include <string>

#include "host/host_settings.h"

namespace spiel {

enum class HostChoice {
  Any,       // a window when a display answers, else this terminal
  Terminal,  // this terminal, even when a display is there
  Window,    // the window or nothing
};

struct CommandLine {
  bool play = false;      // false: print `out` and `err` and exit with `status`
  HostChoice host = HostChoice::Any;
  HostSettings settings;
  std::string out;        // for standard output
  std::string err;        // for standard error
  int status = 0;
};

inline constexpr int kUsageStatus = 2;
// The longest --idle, a day: more is no limit a host would choose.
inline constexpr int kMostIdleMinutes = 1440;

// Reads the arguments after the program's name. `utf8` says whether the
// terminal shows UTF-8; an argument it cannot show is named with escapes.
CommandLine readCommandLine(std::span<const char* const> args, bool utf8);

// The terminal's character set from the locale, as the C library sees it.
bool localeShowsUtf8();

}  // namespace spiel
