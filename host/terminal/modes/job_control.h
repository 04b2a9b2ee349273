// A program started as a background job must leave the terminal to the shell
// until it is brought to the foreground, as job-control-aware programs do:
// changing the modes or the screen from the background would break the
// shell's line editing and draw over its prompt.
#pragma once

namespace spiel::term {

// Whether this process group may change terminal `fd`: it is the terminal's
// foreground group, or `fd` is not this process's controlling terminal (then
// no job control applies). Async-signal-safe.
bool inForeground(int fd);

// Returns once the process group is in the foreground of `fd`, stopping it
// meanwhile as the default action of SIGTTOU does (the shell reports the job
// as stopped; `fg` continues it). False when the terminal is gone.
bool awaitForeground(int fd);

}  // namespace spiel::term
