// The terminal host keeps every pacing scenario on a test's clock, drawing
// the picture and writing lines of text alike. Each runs
// in a child process on a pseudo-terminal of its own, which the child also
// plays the player's terminal on: it reads what the host writes, answers its
// device-attributes queries at once, and types the scenario's keys, each
// time before the host's next poll, so that the host finds them there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/terminal/pty_child.h"
#include "host/terminal/terminal_host.h"
#include "tests/pacing/pacing_scenarios.h"

namespace spiel {
namespace {

using testing::TestTime;

// The player's side of the terminal, in the child.
class PlayersTerminal {
 public:
  PlayersTerminal(int master, int slave) : master_(master), slave_(slave) {}

  // What the host wrote is read; each query is answered, and what is to be
  // typed goes out as far as the terminal takes it. Returns once the
  // terminal's input holds it all, so the host's next poll sees it.
  void serve() {
    char buffer[65536];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) {
      written_.append(buffer, static_cast<size_t>(n));
      for (size_t at; (at = written_.find("\x1b[c")) != std::string::npos;) {
        toType_ += "\x1b[?1;2c";
        written_.erase(0, at + 3);
      }
      if (written_.size() > 2) written_.erase(0, written_.size() - 2);  // a query cut in two
    }
    if (toType_.empty()) return;
    int before = 0;
    ioctl(slave_, FIONREAD, &before);
    const ssize_t n = write(master_, toType_.data(), toType_.size());
    if (n <= 0) return;
    toType_.erase(0, static_cast<size_t>(n));
    // The bytes reach the terminal's input through the kernel's flip buffer a moment later.
    for (int i = 0; i < 1000; ++i) {
      int now = 0;
      ioctl(slave_, FIONREAD, &now);
      if (now >= before + n || now >= 4000) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  void type(std::string_view keys) {
    toType_ += keys;
    serve();
  }

 private:
  int master_, slave_;
  std::string written_;  // the tail of the output not yet searched
  std::string toType_;
};

// In the child: the scenario on the terminal host. Exit status 0 when it
// held, 1 when not (the reason on stderr), 2 when the set-up failed.
[[noreturn]] void playInAChild(const testing::PacingScenario& scenario, const char* term) {
  const int master = term::testing::ownPseudoTerminal(term);
  if (master < 0) _exit(2);
  TestTime time;
  PlayersTerminal terminal(master, STDIN_FILENO);
  time.beforeEachBlock([&terminal] { terminal.serve(); });
  auto host = openTerminalHost({}, &time).host;
  if (!host) _exit(2);
  const std::string failure =
      scenario.play(*host, time, [&terminal](std::string_view keys) { terminal.type(keys); });
  host.reset();
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", scenario.name, failure.c_str());
  _exit(failure.empty() ? 0 : 1);
}

// Plays every scenario on a terminal that TERM names; the failures, each with its scenario.
void keepsEveryScenario(const char* term) {
  for (const testing::PacingScenario& scenario : testing::pacingScenarios()) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) playInAChild(scenario, term);
    term::testing::PtyChild played;
    played.pid = child;
    const std::optional<int> ended = term::testing::waitForChild(played, 30'000, false);
    if (!ended) {
      ADD_FAILURE() << scenario.name << ": the host was still playing after 30 s";
      continue;
    }
    const int status = *ended;
    ASSERT_TRUE(WIFEXITED(status)) << scenario.name << ": ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 2) << scenario.name << ": no pseudo-terminal or no host";
    EXPECT_EQ(WEXITSTATUS(status), 0) << scenario.name << " (the reason above)";
  }
}

TEST(TerminalPacing, KeepsEveryPacingScenario) { keepsEveryScenario("xterm-256color"); }

// TERM=dumb: the game as lines of text.
TEST(TerminalPacing, KeepsEveryPacingScenarioAsText) { keepsEveryScenario("dumb"); }

}  // namespace
}  // namespace spiel
