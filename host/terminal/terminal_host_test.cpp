#include "host/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <thread>

namespace spiel {
namespace {

// From here on every ppoll(2) of this process fails with ENOMEM.
bool makePollFail() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ppoll, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOMEM & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// In a child process: the host on a fresh pseudo-terminal of 80 x 25 as its
// controlling terminal, waiting for a key while every poll fails. Its exit
// status: 0 when the wait gave up, 2 when the set-up failed.
[[noreturn]] void waitWithFailingPoll() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0) _exit(2);
  const int slave = open(ptsname(master), O_RDWR);
  const winsize size{25, 80, 0, 0};
  if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0 || ioctl(slave, TIOCSWINSZ, &size) != 0) _exit(2);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  setenv("TERM", "xterm-256color", 1);
  auto host = openTerminalHost();
  if (!host || !makePollFail()) _exit(2);
  const Display display = laidOut(DisplayMode::Text);
  KeyQueue keys;
  const bool waited = host->waitForKeys(display, keys);
  _exit(waited ? 1 : 0);
}

// A poll that fails for another reason than a signal will fail again: the
// terminal counts as gone, rather than the host polling in a busy loop.
TEST(TerminalHost, AFailingPollEndsTheWait) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) waitWithFailingPoll();
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 300 && done == 0; ++i) {
    done = waitpid(child, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the wait went on for 3 s";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_NE(WEXITSTATUS(status), 2) << "no pseudo-terminal or no seccomp filter";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "got a wait that reported a key";
}

}  // namespace
}  // namespace spiel
