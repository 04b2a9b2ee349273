// The real program on a pseudo-terminal whose other side goes away, as when
// an SSH client is killed or a terminal window closed: the game must end
// within a second whether SIGHUP reaches it or not (a session manager, or
// `trap '' HUP` in the shell that started it, ignores it), not sleep on in
// poll for good.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/terminal/pty_child.h"

#ifndef SPIEL_PROGRAM
#error "SPIEL_PROGRAM names the program under test"
#endif

namespace spiel {
namespace {

using term::testing::PtyChild;

constexpr int kLivenessMs = 10000;
const std::string kGoalQuestion = "Schwierigkeitsgrad";

// Reads the program's output for `ms`, answering each device-attributes
// query as a terminal does: the game then holds back frames while answers
// are owed, as it does on any real terminal, and a hang-up must still end it
// when it writes nothing.
// `answered` is how far the output has been answered.
void playTheTerminal(PtyChild& child, size_t& answered, int ms) {
  const long long end = term::testing::monotonicMs() + ms;
  while (term::testing::monotonicMs() < end) {
    term::testing::readUntil(child, std::string(1, '\0') + "never", 10);
    for (size_t at; (at = child.output.find("\x1b[c", answered)) != std::string::npos;) {
      if (write(child.master, "\x1b[?62;22c", 9) != 9) return;
      answered = at + 3;
    }
  }
}

PtyChild startProgram(bool ignoreHangUp) {
  return term::testing::startOnPty([ignoreHangUp] {
    if (ignoreHangUp) signal(SIGHUP, SIG_IGN);  // kept across exec, as nohup and `trap '' HUP` leave it
    setenv("SPIEL_CLOCK", "10:00:00.50", 1);
    execl(SPIEL_PROGRAM, SPIEL_PROGRAM, "--terminal", static_cast<char*>(nullptr));
    return 100;
  });
}

TEST(HangUp, TheGameEndsWhenTheTerminalIsGoneAtEveryStage) {
  const struct {
    const char* name;
    bool ignoreHangUp;
    bool duringTheSpin;  // else at the goal question
  } cases[] = {
      {"at the goal question", false, false},
      {"at the goal question, SIGHUP ignored", true, false},
      {"during the spin", false, true},
      {"during the spin, SIGHUP ignored", true, true},
  };
  for (const auto& c : cases) {
    PtyChild child = startProgram(c.ignoreHangUp);
    ASSERT_GT(child.pid, 0) << c.name;
    ASSERT_TRUE(term::testing::readUntil(child, kGoalQuestion, kLivenessMs))
        << c.name << ": no goal question: " << child.output;
    size_t answered = 0;
    playTheTerminal(child, answered, 100);
    if (c.duringTheSpin) {
      ASSERT_EQ(write(child.master, "40\r", 3), 3);
      // The spin takes some 80 frames, 1.4 s: a third of a second in, it runs.
      const size_t before = child.output.size();
      playTheTerminal(child, answered, 300);
      ASSERT_GT(child.output.size(), before + 1000) << c.name << ": no spin drawn: " << child.output;
    }
    term::testing::closePty(child);
    const auto status = term::testing::waitForChild(child, kLivenessMs, false);
    ASSERT_TRUE(status.has_value()) << c.name << ": the game lived on without its terminal";
    if (c.ignoreHangUp) {
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
          << c.name << ": got status " << *status << ", expected the end of a closed terminal, exit status 0";
    } else {
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP)
          << c.name << ": got status " << *status << ", expected death by SIGHUP";
    }
  }
}

}  // namespace
}  // namespace spiel
