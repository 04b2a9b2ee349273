/*
 * Forks a child that redirects its output, lowers its own file size limit and then becomes the
 * given program, while the parent waits and turns the wait status into the result.
 */
#include "tests/file_size_limit.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spiel::testing {

int runWithFileSizeLimit(const std::vector<std::string>& argv, const std::string& stderrPath, rlim_t bytes) {
  // Everything the child needs is made before the fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (err < 0 || null < 0 || dup2(err, STDERR_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(126);
    // An ignored signal stays ignored across execv, and the limit is kept too, so both apply to
    // the program.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    execv(args[0], args.data());
    // Reached only when execv fails; the caller sees 127 as an ordinary exit status, like 126 for
    // a failed setup.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace spiel::testing
