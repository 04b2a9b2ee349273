// For the tests: a child process on a fresh pseudo-terminal, as a program
// started from a shell sees it. The child is the session leader, the terminal
// its controlling terminal and its standard input and output; every signal
// has its default action (none of the test runner's or a sanitizer's
// handlers) and no core file is written.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace spiel::term::testing {

struct PtyChild {
  pid_t pid = -1;
  int master = -1;  // the terminal's other side: what the player's terminal reads and types
  std::string output;  // what the child wrote, as far as read
};

// Starts `body` in a child on a new terminal of `columns` x `rows`; the
// child's exit status is what `body` returns (100 when the set-up failed).
inline PtyChild startOnPty(const std::function<int()>& body, int columns = 80, int rows = 25) {
  PtyChild c;
  c.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (c.master < 0 || grantpt(c.master) != 0 || unlockpt(c.master) != 0) return c;
  const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(c.master, TIOCSWINSZ, &size);
  const std::string slaveName = ptsname(c.master);
  c.pid = fork();
  if (c.pid != 0) return c;
  if (setsid() < 0) _exit(100);
  const int slave = open(slaveName.c_str(), O_RDWR);
  if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(100);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  if (slave > STDOUT_FILENO) close(slave);
  close(c.master);
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  setenv("TERM", "xterm-256color", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  _exit(body());
}

inline long long monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// Reads the child's output until it contains `wanted` or `ms` have passed.
inline bool readUntil(PtyChild& c, const std::string& wanted, int ms) {
  const long long deadline = monotonicMs() + ms;
  while (c.output.find(wanted) == std::string::npos) {
    const long long left = deadline - monotonicMs();
    if (left <= 0) return false;
    pollfd readable{c.master, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(c.master, buffer, sizeof buffer);
    if (n <= 0) return false;  // the child is gone
    c.output.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Waits for the child, reading its output meanwhile, at most `ms`; its wait
// status, or none when it still runs then (it is killed).
inline std::optional<int> waitForChild(PtyChild& c, int ms, bool readOutput = true) {
  const long long deadline = monotonicMs() + ms;
  for (;;) {
    int status = 0;
    if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
      if (readOutput) readUntil(c, std::string(1, '\0') + "never", 50);
      return status;
    }
    if (monotonicMs() >= deadline) {
      kill(c.pid, SIGKILL);
      waitpid(c.pid, &status, 0);
      return std::nullopt;
    }
    if (readOutput) {
      readUntil(c, std::string(1, '\0') + "never", 10);
    } else {
      const timespec pause{0, 10'000'000};
      nanosleep(&pause, nullptr);
    }
  }
}

// The terminal's modes, as the child's side has them.
inline termios modesOf(const PtyChild& c) {
  termios t{};
  tcgetattr(c.master, &t);
  return t;
}

// In a child process that plays both sides itself: a fresh pseudo-terminal of
// 80 x 25 becomes its controlling terminal and its standard input and output,
// with `term` in TERM. Returns the other side, not blocking, on which the
// child plays the player's terminal; -1 when the set-up failed.
inline int ownPseudoTerminal(const char* term) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0) return -1;
  const int slave = open(ptsname(master), O_RDWR);
  const winsize size{25, 80, 0, 0};
  if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0 || ioctl(slave, TIOCSWINSZ, &size) != 0) return -1;
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  if (slave > STDOUT_FILENO) close(slave);
  setenv("TERM", term, 1);
  return master;
}

inline void closePty(PtyChild& c) {
  if (c.master >= 0) close(c.master);
  c.master = -1;
}

}  // namespace spiel::term::testing
