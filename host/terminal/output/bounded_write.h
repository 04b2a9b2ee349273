// A write to a terminal that may have stopped reading (a frozen terminal, a
// stalled SSH link): it gives up after a deadline instead of blocking, so a
// restore that cannot get through never keeps the process from ending.
#pragma once

#include <cstddef>

namespace spiel::term {

// How long a restore waits for a terminal that takes no more output.
inline constexpr int kRestoreBudgetMs = 200;

// Writes `length` bytes of `data` to `fd`, waiting for room while the deadline
// `budgetMs` from now allows. The file is non-blocking for the time of the
// call and its flags are put back. Async-signal-safe. Whether all was written.
bool writeWithin(int fd, const char* data, size_t length, int budgetMs);

}  // namespace spiel::term
