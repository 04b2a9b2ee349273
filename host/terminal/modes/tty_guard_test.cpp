#include "host/terminal/modes/tty_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/terminal/pty_child.h"

namespace spiel::term {
namespace {

// What the guard writes to give the terminal back: attributes, bracketed paste
// off, line wrapping, the cursor, the shell's screen.
const std::string kLeave = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l";

// A pseudo-terminal for the guard's keyboard side; closed at the end.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
};

std::string drain(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
  return all;
}

// Another program may leave the terminal's output non-blocking. When it is
// full, the restore string must still get through once the terminal reads
// again, or the player is left on the game's screen with no cursor.
TEST(TtyGuard, LeavingWaitsForAFullNonBlockingOutput) {
  PseudoTerminal terminal;
  ASSERT_GE(terminal.slave(), 0) << "no pseudo-terminal";
  int out[2];
  ASSERT_EQ(pipe2(out, O_NONBLOCK), 0);
  auto guard = TtyGuard::open(terminal.slave(), out[1]);
  ASSERT_NE(guard, nullptr);
  ASSERT_TRUE(guard->enter());
  drain(out[0]);

  const std::string filler(4096, 'x');
  while (write(out[1], filler.data(), filler.size()) > 0) {
  }
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    received = drain(out[0]);  // frees the pipe, then takes what came so far
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    received += drain(out[0]);
  });
  guard->leave();
  reader.join();
  guard.reset();
  received += drain(out[0]);
  close(out[0]);
  close(out[1]);

  EXPECT_NE(received.find(kLeave), std::string::npos)
      << "got " << received.size() << " bytes without the whole restore string";
}


using testing::PtyChild;
using testing::startOnPty;

const std::string kEnter = "\x1b[?1049h\x1b[?25l\x1b[?7l";
// Generous: the restore gives up on a silent terminal after 200 ms; this
// only tells a dead process from a hung one.
constexpr int kLivenessMs = 5000;

bool cooked(const termios& t) {
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG) && (t.c_oflag & OPOST);
}

// The guard in the game's screen, waiting for whatever comes.
int enterAndWait() {
  auto guard = TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
  if (!guard || !guard->enter()) return 101;
  for (;;) pause();
}

std::string signalName(int sig) {
  const char* name = sigabbrev_np(sig);
  return name != nullptr ? name : "RT" + std::to_string(sig - SIGRTMIN);
}

// Every catchable signal whose default action ends the process.
std::vector<int> fatalSignals() {
  std::vector<int> fatal = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                            SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                            SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) fatal.push_back(sig);
  return fatal;
}

// Every catchable signal whose default ends the process ends it, by that
// signal, with the modes and the main screen given back first.
TEST(TtyGuard, EverySignalThatEndsTheProcessGivesTheTerminalBack) {
  for (const int sig : fatalSignals()) {
    PtyChild child = startOnPty(enterAndWait);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(testing::readUntil(child, kEnter, kLivenessMs)) << signalName(sig) << ": never entered";
    ASSERT_FALSE(cooked(testing::modesOf(child))) << signalName(sig) << ": raw mode";
    kill(child.pid, sig);
    const auto status = testing::waitForChild(child, kLivenessMs);
    ASSERT_TRUE(status.has_value()) << signalName(sig) << ": still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig)
        << signalName(sig) << ": got status " << *status << ", expected death by the signal";
    EXPECT_TRUE(cooked(testing::modesOf(child))) << signalName(sig) << ": the modes stay raw";
    const size_t entered = child.output.find(kEnter);
    EXPECT_NE(child.output.find(kLeave, entered), std::string::npos)
        << signalName(sig) << ": the alternate screen and the hidden cursor stay";
    testing::closePty(child);
  }
}

// The end hint in the terminal's title (a terminal with no row below the
// game): every signal that ends the process puts the title back with the
// modes, and so does an ordinary leave.
TEST(TtyGuard, EveryWayOutPutsTheTitleBack) {
  std::vector<int> ways = fatalSignals();
  ways.push_back(0);  // no signal: the host's own leave
  for (const int sig : ways) {
    const std::string name = sig == 0 ? "leave" : signalName(sig);
    PtyChild child = startOnPty([sig] {
      auto guard = TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
      if (!guard || !guard->enter()) return 101;
      guard->setTitleHeld(true);
      if (write(STDOUT_FILENO, "<title>", 7) != 7) return 102;
      if (sig == 0) {
        guard->leave();
        return guard->titleHeld() ? 103 : 0;
      }
      for (;;) pause();
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(testing::readUntil(child, "<title>", kLivenessMs)) << name << ": never entered";
    if (sig != 0) kill(child.pid, sig);
    const auto status = testing::waitForChild(child, kLivenessMs);
    ASSERT_TRUE(status.has_value()) << name << ": still running";
    EXPECT_TRUE(sig == 0 ? WIFEXITED(*status) && WEXITSTATUS(*status) == 0 : WIFSIGNALED(*status))
        << name << ": got status " << *status;
    const std::string after = child.output.substr(child.output.find("<title>"));
    const size_t title = after.find("\x1b[23;0t");
    EXPECT_NE(title, std::string::npos) << name << ": the title keeps the end hint";
    EXPECT_LT(title, after.find(kLeave)) << name << ": the title comes back after the shell's screen";
    testing::closePty(child);
  }
}

constexpr char kAnswer[] = "\x1b[?62;22c";

// The shell's side of a job that SIGTTIN or SIGTTOU stops from outside
// (`kill -TTOU`): the job is in the foreground with the game's modes and owes
// the terminal's answer to a query; after the stop the shell must find its
// own modes and screen and no answer to read, and after `fg` the game takes
// the terminal again. The exit status: 0, or which step went wrong.
int stopFromOutsideThenForeground(int sig) {
  termios shell{};
  tcgetattr(STDIN_FILENO, &shell);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    auto guard = TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
    if (!guard || !guard->enter()) _exit(20);
    guard->setAnswersOwed(1);
    for (;;) {
      pollfd note{guard->noteFd(), POLLIN, 0};
      poll(&note, 1, -1);
      if (guard->takeNotes() & kContinued) {
        if (!guard->continued()) _exit(21);
        termios now{};
        tcgetattr(STDIN_FILENO, &now);
        _exit(now.c_lflag & ICANON ? 22 : 0);
      }
    }
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  termios now{};
  for (int i = 0; i < kLivenessMs / 10; ++i) {
    tcgetattr(STDIN_FILENO, &now);
    if (!(now.c_lflag & ICANON)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (now.c_lflag & ICANON) return 10;  // the game never took the terminal
  // The terminal's answer to the game's last query is there, unread.
  int unread = 0;
  for (int i = 0; i < kLivenessMs / 10 && unread < static_cast<int>(sizeof kAnswer - 1); ++i) {
    ioctl(STDIN_FILENO, FIONREAD, &unread);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (unread < static_cast<int>(sizeof kAnswer - 1)) return 17;
  kill(job, sig);
  int status = 0;
  if (waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status)) return 11;
  if (WSTOPSIG(status) != sig) return 12;
  tcgetattr(STDIN_FILENO, &now);
  if (!cooked(now)) return 13;
  ioctl(STDIN_FILENO, FIONREAD, &unread);
  if (unread != 0) return 18;
  if (write(STDOUT_FILENO, "<stopped>", 9) != 9) return 14;
  kill(job, SIGCONT);  // `fg`: the job is still the foreground
  if (waitpid(job, &status, 0) != job) return 15;
  signal(SIGTTOU, SIG_IGN);  // the shell takes the terminal back
  tcsetpgrp(STDIN_FILENO, getpgrp());
  tcsetattr(STDIN_FILENO, TCSANOW, &shell);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 16;
}

TEST(TtyGuard, TtinAndTtouFromOutsideGiveTheTerminalBackBeforeTheStop) {
  for (const int sig : {SIGTTIN, SIGTTOU}) {
    PtyChild child = startOnPty([sig] { return stopFromOutsideThenForeground(sig); });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(testing::readUntil(child, kEnter, kLivenessMs)) << signalName(sig) << ": never entered";
    ASSERT_EQ(write(child.master, kAnswer, sizeof kAnswer - 1), static_cast<ssize_t>(sizeof kAnswer - 1));
    const auto status = testing::waitForChild(child, kLivenessMs);
    ASSERT_TRUE(status.has_value()) << signalName(sig) << ": the shell's side hung";
    ASSERT_TRUE(WIFEXITED(*status)) << signalName(sig) << ": got status " << *status;
    const char* steps[] = {"", "", "", "", "", "", "", "", "", "", "the game never took the terminal",
                           "no stop", "stopped by another signal", "the game's modes stay while stopped",
                           "no marker", "the job did not end", "the job died", "", "", "", "it did not enter",
                           "no terminal after the continue", "raw mode not set again"};
    const char* late[] = {"the answer never reached the terminal", "the answer is left for the shell"};
    const int exit = WEXITSTATUS(*status);
    EXPECT_EQ(exit, 0) << signalName(sig) << ": got " << exit
                       << (exit < 17 || (exit > 19 && exit < 23) ? std::string(": ") + steps[exit]
                           : exit < 19                           ? std::string(": ") + late[exit - 17]
                                                                 : "");
    const size_t stopped = child.output.find("<stopped>");
    ASSERT_NE(stopped, std::string::npos) << signalName(sig) << ": " << child.output;
    const size_t entered = child.output.find(kEnter);
    EXPECT_LT(child.output.find(kLeave, entered), stopped)
        << signalName(sig) << ": the alternate screen and the hidden cursor stay while stopped";
    EXPECT_NE(child.output.find(kEnter, stopped), std::string::npos)
        << signalName(sig) << ": the game's screen did not come back after the continue";
    testing::closePty(child);
  }
}

// Killed while the terminal still owes the answer to a device-attributes
// query, the game reads it before it dies: the shell gets no "[?62;c".
TEST(TtyGuard, ASignalTakesTheAnswersStillOwed) {
  PtyChild child = startOnPty([] {
    auto guard = TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
    if (!guard || !guard->enter()) return 101;
    guard->setAnswersOwed(1);
    if (write(STDOUT_FILENO, "<asked>", 7) != 7) return 102;
    for (;;) pause();
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(testing::readUntil(child, "<asked>", kLivenessMs));
  kill(child.pid, SIGTERM);
  ASSERT_EQ(write(child.master, kAnswer, sizeof kAnswer - 1), static_cast<ssize_t>(sizeof kAnswer - 1));
  const auto status = testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "got status " << *status;
  const int terminal = open(ptsname(child.master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  int unread = -1;
  ASSERT_EQ(ioctl(terminal, FIONREAD, &unread), 0);
  close(terminal);
  EXPECT_EQ(unread, 0) << "the shell would read " << unread << " bytes of the answer";
  testing::closePty(child);
}

// A closed pipe or a file size limit fails the write at hand; the process
// lives on (the signal that follows ends it).
TEST(TtyGuard, BrokenPipeAndFileSizeLimitAreNoDeaths) {
  for (const int sig : {SIGPIPE, SIGXFSZ}) {
    PtyChild child = startOnPty(enterAndWait);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(testing::readUntil(child, kEnter, kLivenessMs));
    kill(child.pid, sig);
    kill(child.pid, SIGTERM);  // a lower number: delivered after the first, had it been kept
    const auto status = testing::waitForChild(child, kLivenessMs);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM)
        << signalName(sig) << ": got status " << *status << ", expected death by TERM";
    EXPECT_TRUE(cooked(testing::modesOf(child))) << signalName(sig);
    testing::closePty(child);
  }
}

// A terminal that takes no more output (frozen, a stalled link; here its
// output suspended as by Ctrl+S): the game blocks writing to it, yet SIGTERM
// still ends it, with the modes given back.
TEST(TtyGuard, ASignalEndsTheProcessWhileTheTerminalTakesNothing) {
  PtyChild child = startOnPty([] {
    auto guard = TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
    if (!guard || !guard->enter()) return 101;
    if (write(STDOUT_FILENO, "<frames>", 8) != 8) return 102;
    const std::string frame(4096, 'x');
    for (;;) {
      if (write(STDOUT_FILENO, frame.data(), frame.size()) < 0) return 103;
    }
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(testing::readUntil(child, kEnter, kLivenessMs));
  const int terminal = open(ptsname(child.master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(tcflow(terminal, TCOOFF), 0);
  testing::readUntil(child, "<frames>", kLivenessMs);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the game is in a write now
  kill(child.pid, SIGTERM);
  const auto status = testing::waitForChild(child, kLivenessMs, false);
  close(terminal);
  ASSERT_TRUE(status.has_value()) << "SIGTERM left the process blocked on the terminal";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "got status " << *status;
  EXPECT_TRUE(cooked(testing::modesOf(child))) << "the modes stay raw";
  testing::closePty(child);
}

// Started as a background job (its own process group, not the terminal's
// foreground), the game stops before it touches the terminal, and takes it
// once the shell brings it to the foreground. Exit status of the shell's
// side: 0, or which step went wrong.
int startInTheBackgroundThenForeground() {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    auto guard = TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
    if (!guard || !guard->enter()) _exit(20);
    termios now{};
    tcgetattr(STDIN_FILENO, &now);
    _exit(now.c_lflag & ICANON ? 21 : 0);
  }
  setpgid(job, job);
  int status = 0;
  if (waitpid(job, &status, WUNTRACED) != job) return 10;
  if (!WIFSTOPPED(status)) return 11;  // it went on in the background
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  if (!cooked(modes)) return 12;
  if (write(STDOUT_FILENO, "<fg>", 4) != 4) return 13;
  tcsetpgrp(STDIN_FILENO, job);
  kill(-job, SIGCONT);
  if (waitpid(job, &status, 0) != job) return 14;
  signal(SIGTTOU, SIG_IGN);  // the shell takes the terminal back
  tcsetpgrp(STDIN_FILENO, getpgrp());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 15;
}

TEST(TtyGuard, ABackgroundJobWaitsForTheForeground) {
  PtyChild child = startOnPty(startInTheBackgroundThenForeground);
  ASSERT_GT(child.pid, 0);
  const auto status = testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "the shell's side hung";
  ASSERT_TRUE(WIFEXITED(*status)) << "got status " << *status;
  const char* steps[] = {"", "", "", "", "", "", "", "", "", "", "no stop reported", "it ran on in the background",
                         "the modes changed from the background", "", "", "", "", "", "", "", "it did not enter",
                         "raw mode not set in the foreground"};
  const int exit = WEXITSTATUS(*status);
  EXPECT_EQ(exit, 0) << "got " << exit << (exit < 22 ? std::string(": ") + steps[exit] : "");
  const size_t foreground = child.output.find("<fg>");
  ASSERT_NE(foreground, std::string::npos) << child.output;
  EXPECT_EQ(child.output.find(kEnter), child.output.find(kEnter, foreground))
      << "the game's screen came up before the job was in the foreground";
  EXPECT_NE(child.output.find(kEnter, foreground), std::string::npos) << "no game's screen in the foreground";
  testing::closePty(child);
}

}  // namespace
}  // namespace spiel::term
