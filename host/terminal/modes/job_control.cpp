#include "host/terminal/modes/job_control.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace spiel::term {
namespace {

// After a stop that did not hold (an orphaned process group is not stopped,
// `bg` continues in the background), the next look comes after this pause.
constexpr long kRecheckNs = 100'000'000;

}  // namespace

bool inForeground(int fd) {
  const pid_t owner = tcgetpgrp(fd);
  if (owner < 0) return errno == ENOTTY;
  return owner == getpgrp();
}

bool awaitForeground(int fd) {
  // The stop must be the default one even where the parent ignored or blocked it.
  struct sigaction stop{}, previous{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTTOU, &stop, &previous);
  sigset_t ttou, oldMask;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_UNBLOCK, &ttou, &oldMask);
  bool foreground = false;
  for (;;) {
    const pid_t owner = tcgetpgrp(fd);
    if (owner < 0) {
      foreground = errno == ENOTTY;
      break;
    }
    if (owner == getpgrp()) {
      foreground = true;
      break;
    }
    kill(0, SIGTTOU);  // the whole job stops, as the shell expects of it
    if (inForeground(fd)) continue;
    const timespec pause{0, kRecheckNs};
    nanosleep(&pause, nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  sigaction(SIGTTOU, &previous, nullptr);
  return foreground;
}

}  // namespace spiel::term
