// The terminal host on a pseudo-terminal whose reader (this test, standing in
// for a terminal behind a 64 kbit/s link) takes 256 bytes every 32 ms. The
// host must drop the frames the link cannot carry, leave every wait's page
// complete on the terminal, and keep the game's pace. A terminal that never
// answers the device attributes query gets every frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/round.h"
#include "host/terminal/output/frame_output.h"
#include "host/terminal/output/mini_terminal.h"
#include "host/terminal/picture/cell_renderer.h"
#include "host/terminal/picture/picture_converter.h"
#include "host/terminal/picture/symbol_choice.h"
#include "host/terminal/terminal_host.h"

namespace spiel::term {
namespace {

using Clock = std::chrono::steady_clock;

// What the child tells the test at each wait: the page as a whole conversion
// shows it, how many presents came before, and how long the game has run.
struct WaitReport {
  Frame expected;
  uint64_t presents = 0;
  int64_t elapsedMs = 0;
};

// The terminal host, reporting each wait on `report` before it waits.
class ReportingHost final : public Host {
 public:
  ReportingHost(Host& inner, int report, SymbolSet symbols) : inner_(inner), report_(report), symbols_(symbols) {}
  bool present(const Display& d, KeyQueue& keys) override {
    ++presents_;
    return inner_.present(d, keys);
  }
  bool hold(const Display& d, int ticks, KeyQueue& keys) override {
    presents_ += static_cast<uint64_t>(ticks);
    return inner_.hold(d, ticks, keys);
  }
  bool waitForKeys(const Display& d, KeyQueue& keys) override {
    PictureConverter fresh(symbols_);
    PictureCells picture;
    if (d.mode() != DisplayMode::Text) fresh.convert(d, picture);
    WaitReport r{composeFrame(d, picture), presents_,
                 std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count()};
    if (write(report_, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
    return inner_.waitForKeys(d, keys);
  }
  void beep() override { inner_.beep(); }
  TimeOfDay timeOfDay() override { return inner_.timeOfDay(); }
  void end(const Display& last, StopReason why) override { inner_.end(last, why); }

 private:
  Host& inner_;
  int report_;
  SymbolSet symbols_;
  uint64_t presents_ = 0;
  Clock::time_point start_ = Clock::now();
};

[[noreturn]] void playOnPty(int master, int report) {
  if (setsid() < 0) _exit(2);
  const int slave = open(ptsname(master), O_RDWR);
  const winsize size{kFrameRows, kFrameColumns, 0, 0};
  if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0 || ioctl(slave, TIOCSWINSZ, &size) != 0) _exit(2);
  close(master);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  setenv("TERM", "xterm-256color", 1);
  unsetenv("COLORTERM");
  unsetenv("TMUX");
  const auto symbols = chooseSymbols(identifyTerminal(STDOUT_FILENO));
  TerminalOpening opening = openTerminalHost();
  if (!opening.host || !symbols) _exit(2);
  ReportingHost reporting(*opening.host, report, *symbols);
  runGame(reporting);
  _exit(0);
}

struct LinkRun {
  std::vector<std::string> failures;
  std::vector<WaitReport> waits;
  int queries = 0;     // frames the host asked about
  int bells = 0;
  size_t bytes = 0;    // read from the link
  int childStatus = -1;
};

// Plays a game over the slow link, typing `keys` one entry a wait.
LinkRun playOverSlowLink(bool answers, const std::vector<std::string>& keys) {
  LinkRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  int report[2];
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || pipe(report) != 0) {
    run.failures.push_back("no pseudo-terminal");
    return run;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    playOnPty(master, report[1]);
  }
  close(report[1]);
  fcntl(master, F_SETFL, O_NONBLOCK);
  fcntl(report[0], F_SETFL, O_NONBLOCK);

  std::string stream;      // everything read from the link
  std::string reportBytes;
  std::string tail;        // the last bytes read, for a query cut in two
  std::optional<WaitReport> waiting;
  Clock::time_point lastData = Clock::now();
  Clock::time_point lastKey = Clock::now();
  const auto giveUp = Clock::now() + std::chrono::seconds(60);
  size_t typed = 0;
  bool childDone = false;
  while (Clock::now() < giveUp && !childDone) {
    char buffer[256];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      stream.append(buffer, static_cast<size_t>(n));
      tail.append(buffer, static_cast<size_t>(n));
      for (size_t at; (at = tail.find("\x1b[c")) != std::string::npos;) {
        ++run.queries;
        tail.erase(0, at + 3);
        if (answers && write(master, "\x1b[?62;22c", 9) != 9) run.failures.push_back("could not answer");
      }
      if (tail.size() > 2) tail.erase(0, tail.size() - 2);
      lastData = Clock::now();
    }
    char r[sizeof(WaitReport)];
    for (ssize_t m; (m = read(report[0], r, sizeof r)) > 0;) reportBytes.append(r, static_cast<size_t>(m));
    if (!waiting && reportBytes.size() >= sizeof(WaitReport)) {
      WaitReport w;
      std::memcpy(&w, reportBytes.data(), sizeof w);
      reportBytes.erase(0, sizeof w);
      waiting = w;
    }
    // Once the link has been quiet for a while the terminal shows what it will show.
    if (waiting && Clock::now() - lastData > std::chrono::milliseconds(400)) {
      MiniTerminal terminal;
      terminal.apply(stream);
      const int wait = static_cast<int>(run.waits.size()) + 1;
      if (!terminal.error.empty()) run.failures.push_back("wait " + std::to_string(wait) + ": " + terminal.error);
      for (int row = 0; row < kFrameRows && terminal.error.empty(); ++row) {
        for (int column = 0; column < kFrameColumns; ++column) {
          if (looksSame(terminal.at(row, column), waiting->expected.at(row, column))) continue;
          run.failures.push_back("wait " + std::to_string(wait) + ": cell " + std::to_string(row) + "," +
                                 std::to_string(column) + " is not the page's");
          row = kFrameRows;
          break;
        }
      }
      run.waits.push_back(*waiting);
      waiting.reset();
      // The attention quiz may come up after a round: any number answers it.
      std::string shown;
      for (const TermCell& c : terminal.cells) shown += c.ch < 0x80 ? static_cast<char>(c.ch) : '?';
      const bool quiz = shown.find("Wieviel DM") != std::string::npos;
      const std::string next = quiz ? "0\r" : typed < keys.size() ? keys[typed++] : "n\r";
      if (write(master, next.data(), next.size()) != static_cast<ssize_t>(next.size())) run.failures.push_back("could not type");
    }
    // The last screen stays until a key.
    if (!waiting && typed >= keys.size() && Clock::now() - lastData > std::chrono::seconds(1) &&
        Clock::now() - lastKey > std::chrono::seconds(1)) {
      if (write(master, "x", 1) != 1) run.failures.push_back("could not type");
      lastKey = Clock::now();
    }
    if (n <= 0 && waitpid(child, &run.childStatus, WNOHANG) == child) childDone = true;
    if (!childDone) usleep(32'000);
  }
  if (!childDone) {
    kill(child, SIGKILL);
    waitpid(child, &run.childStatus, 0);
    run.failures.push_back("the game did not end within 60 s");
  }
  run.bytes = stream.size();
  for (char c : stream) run.bells += c == '\a';
  close(master);
  close(report[0]);
  return run;
}

std::string refusedKeys(int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += "\xE2\x82\xAC";  // the euro sign: no code page 437 byte
  return keys;
}

TEST(SlowLink, FramesAreDroppedAndEveryWaitShowsItsPage) {
  // A paste of 300 characters the game refuses, in one read: one beep.
  const LinkRun run = playOverSlowLink(true, {refusedKeys(300) + "40\r", "n\r"});
  EXPECT_LE(run.bells, 1) << "got " << run.bells << " BELs for one frame's refused keys";
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
  ASSERT_GE(run.waits.size(), 2u) << "the goal question and the end of a round";
  EXPECT_TRUE(WIFEXITED(run.childStatus) && WEXITSTATUS(run.childStatus) == 0) << "status " << run.childStatus;
  const WaitReport& afterRound = run.waits[1];
  EXPECT_LT(run.queries, static_cast<int>(afterRound.presents) / 2)
      << "got " << run.queries << " frames written for " << afterRound.presents << " presents: none dropped";
  std::printf("slow link: %zu bytes, %d frames written of %llu presents, round to its end %lld ms after the goal\n",
              run.bytes, run.queries, static_cast<unsigned long long>(afterRound.presents),
              static_cast<long long>(afterRound.elapsedMs - run.waits[0].elapsedMs));
}

TEST(SlowLink, ATerminalThatNeverAnswersGetsEveryFrame) {
  const LinkRun run = playOverSlowLink(false, {"40\r", "n\r"});
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
  ASSERT_GE(run.waits.size(), 2u) << "got " << run.waits.size() << " waits, " << run.bytes << " bytes";
  EXPECT_TRUE(WIFEXITED(run.childStatus) && WEXITSTATUS(run.childStatus) == 0) << "status " << run.childStatus;
  std::printf("silent terminal: %zu bytes, %d queries (those of its first second)\n", run.bytes, run.queries);
}

}  // namespace
}  // namespace spiel::term
