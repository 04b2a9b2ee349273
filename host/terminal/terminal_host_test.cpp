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
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/terminal/pty_child.h"
#include "tests/pacing/test_time.h"
#include "tests/page_support.h"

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
  if (term::testing::ownPseudoTerminal("xterm-256color") < 0) _exit(2);
  auto host = openTerminalHost().host;
  if (!host || !makePollFail()) _exit(2);
  const Display display(DisplayMode::Text);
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

using term::testing::PtyChild;
constexpr int kLivenessMs = 5000;
const std::string kNotice = "Das Terminal ist zu klein";

// Waits until the program has read everything typed at the terminal.
bool everythingRead(const PtyChild& child) {
  const int terminal = open(ptsname(child.master), O_RDWR | O_NOCTTY);
  if (terminal < 0) return false;
  // Bytes written to the master reach the terminal's input queue through the
  // kernel's flip buffer a moment later; until then the queue looks empty.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int unread = 1;
  for (int i = 0; i < kLivenessMs / 10 && unread > 0; ++i) {
    if (ioctl(terminal, FIONREAD, &unread) != 0) break;
    if (unread > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(terminal);
  return unread == 0;
}

// The host in a child on a terminal of 40 x 10, too small for the game:
// `play` gets it with a text display; the child's exit status is what it returns.
PtyChild startAtTheNotice(int (*play)(Host& host, const Display& display, KeyQueue& keys)) {
  return term::testing::startOnPty(
      [play] {
        auto host = openTerminalHost().host;
        if (!host) return 100;
        const Display display(DisplayMode::Text);
        KeyQueue keys;
        return play(*host, display, keys);
      },
      40, 10);
}

// In a terminal too small for the game, the notice shows instead. Ctrl+C twice
// there ends the program, the terminal given back.
TEST(TerminalHost, CtrlCTwiceAtTheTooSmallNoticeEndsTheProgram) {
  PtyChild child = startAtTheNotice([](Host& host, const Display& display, KeyQueue& keys) {
    const bool waited = host.waitForKeys(display, keys);
    host.end(display, StopReason::Closed);
    return waited ? 1 : 0;
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(term::testing::readUntil(child, kNotice, kLivenessMs)) << "no notice: " << child.output;
  ASSERT_EQ(write(child.master, "\x03\x03", 2), 2);
  const auto status = term::testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "Ctrl+C twice left the program at the notice";
  ASSERT_TRUE(WIFEXITED(*status)) << "got status " << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "got a wait that reported keys";
  const termios modes = term::testing::modesOf(child);
  EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO)) << "the modes stay raw";
  EXPECT_NE(child.output.find("\x1b[?1049l", child.output.find(kNotice)), std::string::npos)
      << "the alternate screen stays";
  term::testing::closePty(child);
}

// One Ctrl+C at the notice reaches the game once the terminal is large enough;
// the key typed after it waits for the game's next wait (the game throws away
// what comes during its pause after an interrupt).
TEST(TerminalHost, TheKeyAfterCtrlCAtTheNoticeAnswersTheInterrupt) {
  PtyChild child = startAtTheNotice([](Host& host, const Display& display, KeyQueue& keys) {
    if (!host.waitForKeys(display, keys)) return 10;
    if (keys != KeyQueue{Key::ordinary(kInterrupt)}) return 11;
    for (int frame = 0; frame < 3; ++frame) host.present(display, keys);
    keys.clear();
    if (!host.waitForKeys(display, keys)) return 12;
    if (keys != KeyQueue{Key::ordinary('x')}) return 13;
    host.end(display, StopReason::Interrupted);
    return 0;
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(term::testing::readUntil(child, kNotice, kLivenessMs)) << "no notice: " << child.output;
  ASSERT_EQ(write(child.master, "\x03x", 2), 2);
  ASSERT_TRUE(everythingRead(child));
  const winsize large{25, 80, 0, 0};
  ASSERT_EQ(ioctl(child.master, TIOCSWINSZ, &large), 0);
  const auto status = term::testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "the program hung";
  ASSERT_TRUE(WIFEXITED(*status)) << "got status " << *status;
  const char* steps[] = {"", "", "", "", "", "", "", "", "", "", "the first wait failed",
                         "the first wait did not bring Ctrl+C alone", "the second wait failed",
                         "the second wait did not bring the key typed after Ctrl+C"};
  const int exit = WEXITSTATUS(*status);
  EXPECT_EQ(exit, 0) << "got " << exit << (exit < 14 ? std::string(": ") + steps[exit] : "");
  term::testing::closePty(child);
}

// Each cause gets its own sentence, and the terminal is left untouched.
TEST(TerminalHost, ARefusalNamesItsCause) {
  struct Case {
    const char* name;
    const char* term;
    int input;   // 0: the terminal, 1: /dev/null
    int output;  // 0: the terminal, 1: a pipe
    const char* refusal;
  } cases[] = {
      {"standard input from /dev/null", "xterm-256color", 1, 0, refusal::kInputNotTerminal},
      {"standard output into a pipe", "xterm-256color", 0, 1, refusal::kOutputNotTerminal},
  };
  for (const Case& c : cases) {
    PtyChild child = term::testing::startOnPty([&c] {
      if (c.term != nullptr) {
        setenv("TERM", c.term, 1);
      } else {
        unsetenv("TERM");
      }
      if (c.input == 1) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
      int fds[2];
      if (c.output == 1 && (pipe(fds) != 0 || dup2(fds[1], STDOUT_FILENO) < 0)) return 100;
      TerminalOpening opened = openTerminalHost();
      if (opened.host) return 1;
      return opened.refusal == c.refusal ? 0 : 2;
    });
    ASSERT_GT(child.pid, 0);
    const auto status = term::testing::waitForChild(child, kLivenessMs);
    ASSERT_TRUE(status.has_value() && WIFEXITED(*status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << c.name << (WEXITSTATUS(*status) == 1 ? ": got a host" : ": another reason");
    EXPECT_EQ(child.output, "") << c.name << ": the terminal got output";
    term::testing::closePty(child);
  }
}

const std::string kLeave = "\x1b[?1049l";

// With a limit on the wait for a key, a player who types nothing is let go:
// the wait reports that no key will come (the game then ends), and the end
// gives the terminal back with the line that says why.
TEST(TerminalHost, AWaitThatRunsOutEndsTheGameWithItsLine) {
  PtyChild child = term::testing::startOnPty([] {
    HostSettings settings;
    settings.idleLimitNs = 200'000'000;
    auto host = openTerminalHost({}, nullptr, settings).host;
    if (!host) return 100;
    const Display display(DisplayMode::Text);
    KeyQueue keys;
    const bool waited = host->waitForKeys(display, keys);
    host->end(display, StopReason::InputEnded);
    return waited ? 1 : 0;
  });
  ASSERT_GT(child.pid, 0);
  const auto status = term::testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "the wait went on past the limit";
  ASSERT_TRUE(WIFEXITED(*status)) << "got status " << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "got a wait that reported a key";
  const termios modes = term::testing::modesOf(child);
  EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO)) << "the modes stay raw";
  const size_t left = child.output.find(kLeave);
  ASSERT_NE(left, std::string::npos) << "the alternate screen stays";
  const std::string line(kIdleEndLine, sizeof kIdleEndLine - 2);  // the terminal ends it with CR LF
  EXPECT_NE(child.output.find(line + "\r\n", left), std::string::npos)
      << "no line after the game's screen: " << child.output.substr(left);
  term::testing::closePty(child);
}

// A terminal of 80 x 25 has no row below the game, so the last screen's hint
// goes into its title; a signal that ends the program there puts the title back.
TEST(TerminalHost, ASignalAtTheLastScreenPutsTheTitleBack) {
  PtyChild child = term::testing::startOnPty([] {
    auto host = openTerminalHost().host;
    if (!host) return 100;
    host->end(Display(DisplayMode::Text), StopReason::Ended);
    return 0;
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(term::testing::readUntil(child, "\x1b[22;0t", kLivenessMs)) << "no hint in the title";
  kill(child.pid, SIGTERM);
  const auto status = term::testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "SIGTERM left the last screen waiting";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "got status " << *status;
  EXPECT_NE(child.output.find("\x1b[23;0t", child.output.find("\x1b[22;0t")), std::string::npos)
      << "the title keeps the end hint";
  term::testing::closePty(child);
}

// A terminal that cannot place the cursor is not refused: the game plays in
// it as text, without one escape sequence, the terminal's modes given back.
TEST(TerminalHost, ATerminalWithoutCursorAddressingPlaysAsText) {
  struct Case {
    const char* name;
    const char* term;
  } cases[] = {{"a VT52", "vt52"}, {"TERM=dumb", "dumb"}, {"no TERM", nullptr}};
  for (const Case& c : cases) {
    PtyChild child = term::testing::startOnPty([&c] {
      if (c.term != nullptr) {
        setenv("TERM", c.term, 1);
      } else {
        unsetenv("TERM");
      }
      termios before{};
      tcgetattr(STDIN_FILENO, &before);
      TerminalOpening opened = openTerminalHost();
      if (!opened.host) return 1;
      Display display(DisplayMode::Text);
      spiel::testing::printAt(display, 1, 1, "W");
      KeyQueue keys;
      if (!opened.host->present(display, keys)) return 2;
      opened.host->describe("Worte");
      opened.host->end(display, StopReason::Closed);
      opened.host.reset();
      termios after{};
      tcgetattr(STDIN_FILENO, &after);
      return before.c_lflag == after.c_lflag && before.c_iflag == after.c_iflag ? 0 : 3;
    });
    ASSERT_GT(child.pid, 0);
    const auto status = term::testing::waitForChild(child, kLivenessMs);
    ASSERT_TRUE(status.has_value() && WIFEXITED(*status)) << c.name;
    const char* steps[] = {"", "refused", "the present failed", "the modes were not given back"};
    const int exit = WEXITSTATUS(*status);
    EXPECT_EQ(exit, 0) << c.name << ": " << (exit < 4 ? steps[exit] : "the set-up failed");
    EXPECT_EQ(child.output, "W\r\nWorte\r\n") << c.name << ": got the bytes of another terminal";
    term::testing::closePty(child);
  }
}

// The words beside the picture go to the lines alone: the picture shows what they say.
TEST(TerminalHost, ThePictureShowsNoWords) {
  PtyChild child = term::testing::startOnPty([] {
    auto host = openTerminalHost().host;
    if (!host) return 1;
    const Display display(DisplayMode::Mode9);
    KeyQueue keys;
    if (!host->present(display, keys)) return 2;
    host->describe("Die Fenster zeigen: Kreis, Kreis, Kreis.");
    if (!host->present(display, keys)) return 2;
    host->end(display, StopReason::Closed);
    return 0;
  });
  ASSERT_GT(child.pid, 0);
  const auto status = term::testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value() && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(child.output.find("Fenster"), std::string::npos) << "the words reached the picture";
  term::testing::closePty(child);
}

// In a child on a pseudo-terminal of its own and a test's clock: the game's
// end on a terminal that TERM names, with a key typed before it and keys at
// `keysAt` (ns after the hint shows). The terminal answers every device
// attributes query at once. Exit status 0 when the end came `endsAt` after
// the hint, 1 when at another time (on stderr), 2 when the set-up failed.
[[noreturn]] void endWithKeysAt(const char* term, std::vector<int64_t> keysAt, int64_t endsAt) {
  const int master = term::testing::ownPseudoTerminal(term);
  if (master < 0) _exit(2);
  const int slave = STDIN_FILENO;
  testing::TestTime time;
  const auto typeKey = [master, slave] {
    int before = 0;
    ioctl(slave, FIONREAD, &before);
    if (write(master, "k", 1) != 1) _exit(2);
    for (int now = before, i = 0; now <= before && i < 1000; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      ioctl(slave, FIONREAD, &now);
    }
  };
  std::string written;
  std::optional<int64_t> hintAt, titleBackAt;
  time.beforeEachBlock([&] {
    char buffer[65536];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
      written.append(buffer, static_cast<size_t>(n));
      for (size_t at; (at = written.find("\x1b[c")) != std::string::npos; written.erase(at, 3)) {
        if (write(master, "\x1b[?1;2c", 7) != 7) _exit(2);
      }
    }
    // The title comes back as the hold ends, before the host settles the
    // link (which takes its time on this clock).
    if (!titleBackAt && written.find("\x1b[23;0t") != std::string::npos) titleBackAt = time.t();
    if (hintAt || written.find("Spielende") == std::string::npos) return;
    hintAt = time.t();
    for (const int64_t at : keysAt) time.plan(*hintAt + at, typeKey);
  });
  auto host = openTerminalHost({}, &time).host;
  if (!host) _exit(2);
  Display last(DisplayMode::Mode9);
  spiel::testing::printAt(last, 1, 1, "E");
  KeyQueue keys;
  if (!host->present(last, keys)) _exit(2);
  typeKey();  // typed ahead of the end
  host->end(last, StopReason::Ended);
  if (!hintAt) {
    std::fprintf(stderr, "%s: no hint\n", term);
    _exit(1);
  }
  const int64_t took = titleBackAt.value_or(time.t()) - *hintAt;
  if (took >= endsAt && took < endsAt + testing::TestTime::kSecond / 20) _exit(0);
  std::fprintf(stderr, "%s: the end came %lld ms after the hint, expected %lld ms\n", term,
               static_cast<long long>(took / 1'000'000), static_cast<long long>(endsAt / 1'000'000));
  _exit(1);
}

// Keys typed before the end, and keys within half a second of it, do not end
// the held last screen: they were typed for the game. The first key after that does.
TEST(TerminalHost, KeysTypedAheadOfTheEndDoNotEndIt) {
  constexpr int64_t kMs = 1'000'000;
  struct Case {
    const char* name;
    std::vector<int64_t> keysAt;
    int64_t endsAt;
  } cases[] = {
      {"a key at once and one after 0.3 s, then one after 0.8 s", {0, 300 * kMs, 800 * kMs}, 800 * kMs},
      {"a key after 0.6 s", {600 * kMs}, 600 * kMs},
  };
  for (const char* term : {"xterm-256color", "dumb"}) {
    for (const Case& c : cases) {
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) endWithKeysAt(term, c.keysAt, c.endsAt);
      term::testing::PtyChild played;
      played.pid = child;
      const int status = term::testing::waitForChild(played, kLivenessMs, false).value_or(-1);
      ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << term << ", " << c.name << ": ended by a signal or hung";
      EXPECT_EQ(WEXITSTATUS(status), 0) << term << ", " << c.name << (WEXITSTATUS(status) == 2 ? ": set-up" : "");
    }
  }
}

// The shell's side of a job that is stopped from outside (SIGSTOP) during an
// animation and then continued in the background (`bg`): the shell has its
// modes back meanwhile, and the game, playing on, must neither change them
// nor draw over the shell. The exit status: 0, or which step went wrong.
int stopThenContinueInTheBackground() {
  termios cooked{};
  tcgetattr(STDIN_FILENO, &cooked);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    auto host = openTerminalHost().host;
    if (!host) _exit(100);
    const Display display(DisplayMode::Text);
    KeyQueue keys;
    while (host->present(display, keys)) {
    }
    _exit(0);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  kill(-job, SIGCONT);
  termios now{};
  for (int i = 0; i < kLivenessMs / 10; ++i) {
    tcgetattr(STDIN_FILENO, &now);
    if (!(now.c_lflag & ICANON)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (now.c_lflag & ICANON) return 10;  // the game never took the terminal
  kill(-job, SIGSTOP);
  int status = 0;
  if (waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status)) return 11;
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  tcsetattr(STDIN_FILENO, TCSANOW, &cooked);
  if (write(STDOUT_FILENO, "<bg>", 4) != 4) return 12;
  kill(-job, SIGCONT);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some 18 frames played in the background
  if (waitpid(job, &status, WNOHANG) != 0) return 13;
  tcgetattr(STDIN_FILENO, &now);
  const bool modesKept = (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
  if (write(STDOUT_FILENO, "<fg>", 4) != 4) return 12;
  kill(-job, SIGKILL);
  waitpid(job, &status, 0);
  return modesKept ? 0 : 14;
}

TEST(TerminalHost, ContinuedInTheBackgroundItLeavesTheTerminalToTheShell) {
  PtyChild child = term::testing::startOnPty(stopThenContinueInTheBackground);
  ASSERT_GT(child.pid, 0);
  const auto status = term::testing::waitForChild(child, kLivenessMs);
  ASSERT_TRUE(status.has_value()) << "the shell's side hung: the game ran on in the background";
  ASSERT_TRUE(WIFEXITED(*status)) << "got status " << *status;
  const char* steps[] = {"", "", "", "", "", "", "", "", "", "", "the game never took the terminal",
                         "no stop", "no marker", "it ended in the background",
                         "the modes changed from the background"};
  const int exit = WEXITSTATUS(*status);
  EXPECT_EQ(exit, 0) << "got " << exit << (exit < 15 ? std::string(": ") + steps[exit] : "");
  const size_t background = child.output.find("<bg>");
  const size_t foreground = child.output.find("<fg>");
  ASSERT_TRUE(background != std::string::npos && foreground != std::string::npos) << child.output;
  EXPECT_EQ(child.output.substr(background + 4, foreground - background - 4), "")
      << "the game drew over the shell from the background";
  term::testing::closePty(child);
}

}  // namespace
}  // namespace spiel
