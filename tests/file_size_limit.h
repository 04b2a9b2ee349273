// Running a program with a limit on the size of the files it writes, as a full
// disk or a quota would cut them.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

namespace spiel::testing {

// Runs `argv` (the program's path first) with every file it writes limited to
// `bytes`, its standard output discarded and its standard error written to
// `stderrPath`. SIGXFSZ is ignored, so a write beyond the limit fails (EFBIG)
// instead of killing the program. Returns the exit status, -1 when it did not exit.
int runWithFileSizeLimit(const std::vector<std::string>& argv, const std::string& stderrPath, rlim_t bytes);

}  // namespace spiel::testing
