// Whole games as text, on a pseudo-terminal with TERM=dumb, the way a player
// who reads the terminal line by line plays them: the fixed scripts' games
// compared line by line with what they must show, and a player who keeps
// count from the lines alone (the balance lines, the words of each spin and
// the rules of README.md) and so answers every quiz right.
//
// Each game runs in a child process on a terminal of its own and on a test's
// clock, so that it takes no time; the player lives in the child too, reading
// the terminal's output before each of the host's blocks and typing its
// answers then, as PacingConformance's player does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/round.h"
#include "host/end_hint.h"
#include "host/scripted/script.h"
#include "host/terminal/output/teletype.h"
#include "host/terminal/pty_child.h"
#include "host/terminal/terminal_host.h"
#include "screen/cp437.h"
#include "tests/game_support.h"
#include "tests/pacing/test_time.h"

namespace spiel {
namespace {

using testing::TestTime;
constexpr int64_t kSecond = TestTime::kSecond;

// The bytes a terminal sends for a key of a script.
std::optional<std::string> bytesOf(Key key) {
  if (!key.isExtended()) {
    switch (key.code) {
      case kEnter: return "\r";
      case kBackspace: return "\x7f";
      default: break;
    }
    if (key.code < 0x20) return std::string(1, static_cast<char>(key.code));  // Tab, Esc, Ctrl+C
    std::string utf8;
    appendUtf8(utf8, cp437ToUnicode(key.code));
    return utf8;
  }
  switch (key.scan) {
    case scan::Up: return "\x1b[A";
    case scan::Down: return "\x1b[B";
    case scan::Right: return "\x1b[C";
    case scan::Left: return "\x1b[D";
    case scan::Home: return "\x1b[H";
    case scan::End: return "\x1b[F";
    default: return std::nullopt;
  }
}

// The whole number of `line` between `prefix` and `suffix`, if it is that.
std::optional<int> numberIn(std::string_view line, std::string_view prefix, std::string_view suffix) {
  if (!line.starts_with(prefix) || !line.ends_with(suffix) || line.size() < prefix.size() + suffix.size()) {
    return std::nullopt;
  }
  std::string_view middle = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
  while (!middle.empty() && middle.front() == ' ') middle.remove_prefix(1);
  while (!middle.empty() && middle.back() == ' ') middle.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), value);
  if (error != std::errc{} || end != middle.data() + middle.size() || middle.empty()) return std::nullopt;
  return value;
}

// What a player who keeps count knows, from README.md: the symbols, what a
// pair pays, the three losing combinations; and the lines the game writes.
class CountKeeper {
 public:
  // The money now: what the quiz asks for.
  int money() const { return money_; }
  int rightAnswers() const { return right_; }
  int balancesChecked() const { return balances_; }
  const std::vector<std::string>& doubts() const { return doubts_; }

  // One line the game has finished writing.
  void read(const std::string& line) {
    if (line.starts_with("Die Fenster zeigen: ")) return spin(line);
    if (const auto bonus = numberIn(line, "Sehr gut! Für diese Antwort erhalten Sie ", "DM.")) {
      money_ += *bonus;
      ++right_;
      return;
    }
    if (line.starts_with("Falsch!")) return doubt("the quiz answer " + std::to_string(money_) + " was wrong");
    if (line.starts_with("Das ist die ") && line.ends_with(" der drei Verlustkombinationen.")) {
      if (!losing_) doubt("a losing combination that the rules do not list: " + line);
      losing_ = false;
      money_ = 0;
      return;
    }
    if (const auto balance = numberIn(line, "Sie haben ", "DM.")) {
      ++balances_;
      if (*balance != money_) {
        doubt("counted " + std::to_string(money_) + " DM, the balance says " + std::to_string(*balance));
      }
      money_ = *balance;
      return;
    }
    if (const auto loan = numberIn(line, "Wieviel möchten Sie sich leihen? ", "")) money_ += *loan;
    if (const auto repaid = numberIn(line, "Wieviel möchten Sie zurückzahlen? ", "")) money_ -= *repaid;
  }

 private:
  // The round's stake, and what the reels pay: a pair of plain symbols 1 DM,
  // of filled ones 2 DM, three alike three pairs.
  void spin(const std::string& line) {
    if (losing_) doubt("the losing combination before this spin took nothing");
    static constexpr std::array<std::string_view, 6> kNames{"Kreis",           "Quadrat",           "Dreieck",
                                                            "gefüllter Kreis", "gefülltes Quadrat", "gefülltes Dreieck"};
    std::array<int, 3> reels{};
    std::string_view rest = std::string_view(line).substr(std::string_view("Die Fenster zeigen: ").size());
    for (size_t window = 0; window < reels.size(); ++window) {
      const size_t end = rest.find(window + 1 < reels.size() ? ", " : ".");
      const std::string_view name = rest.substr(0, end);
      reels[window] = 0;
      for (size_t symbol = 0; symbol < kNames.size(); ++symbol) {
        if (kNames[symbol] == name) reels[window] = static_cast<int>(symbol) + 1;
      }
      if (reels[window] == 0 || end == std::string_view::npos) return doubt("no symbols in: " + line);
      rest.remove_prefix(end + 2);
    }
    money_ -= 1;
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
      if (reels[a] == reels[b]) money_ += reels[a] >= 4 ? 2 : 1;
    }
    // Left, middle, right: square, filled triangle, ring; filled square,
    // triangle, ring; square, triangle, filled ring.
    constexpr std::array<std::array<int, 3>, 3> kLosing{{{2, 6, 1}, {5, 3, 1}, {2, 3, 4}}};
    for (const auto& row : kLosing) losing_ = losing_ || row == reels;
  }

  void doubt(std::string what) { doubts_.push_back(std::move(what)); }

  int money_ = 20;
  bool losing_ = false;
  int right_ = 0, balances_ = 0;
  std::vector<std::string> doubts_;
};

constexpr std::string_view kQuizQuestion = "Naaa! Haben Sie aufgepaßt? Wieviel DM haben Sie denn jetzt? ";

// The player at the terminal's other side. Before each of the host's blocks
// it reads what the host wrote; at a question it types the script's next
// chunk (or, keeping count, the quiz's answer), at the key the pause after
// Ctrl+C and the held last screen wait for it types after that half second.
class LinePlayer {
 public:
  LinePlayer(int master, TestTime& time, std::vector<std::vector<Key>> chunks, bool keepsCount)
      : master_(master), time_(time), chunks_(std::move(chunks)), keepsCount_(keepsCount) {}

  void serve() {
    read();
    while (read_ < tty_.row) keeper_.read(tty_.line(read_++));
    if (tty_.row <= answered_) return;
    const std::string now = tty_.beforeCursor();
    // A question with nothing typed after it yet.
    if (now.ends_with("? ") && now.substr(0, now.size() - 1) == tty_.line(tty_.row)) {
      answered_ = tty_.row;
      if (keepsCount_ && now.ends_with(kQuizQuestion)) {
        type(std::to_string(keeper_.money()) + "\r", 0);
        ++next_;  // the script's own answer is not needed
      } else {
        typeChunk(0);
      }
    } else if (now == "Beliebige Taste zum Fortsetzen drücken") {
      answered_ = tty_.row;
      typeChunk(kSecond * 6 / 10);
    } else if (now == kEndHint) {
      answered_ = tty_.row;
      type("x", kSecond * 6 / 10);
    }
  }

  // What the terminal received, all of it.
  const std::string& output() const { return output_; }
  const term::testing::Teletype& terminal() const { return tty_; }
  const CountKeeper& keeper() const { return keeper_; }
  std::vector<std::string> failures;

 private:
  void read() {
    char buffer[4096];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) {
      output_.append(buffer, static_cast<size_t>(n));
      tty_.take(std::string(buffer, static_cast<size_t>(n)));
    }
  }

  void typeChunk(int64_t after) {
    if (next_ >= chunks_.size()) {
      failures.push_back("a question after the script's last keys: " + tty_.beforeCursor());
      type("\x03", after);  // Ctrl+C, then a key: the game ends
      type("x", after + kSecond);
      return;
    }
    std::string bytes;
    for (const Key key : chunks_[next_]) {
      const auto sent = bytesOf(key);
      if (!sent) failures.push_back("a key no terminal sends here");
      bytes += sent.value_or("");
    }
    ++next_;
    type(bytes, after);
  }

  // Types `bytes` `after` from now; each key once the terminal's input holds
  // the one before, as a player's keys come one by one.
  void type(std::string bytes, int64_t after) {
    time_.plan(time_.t() + after, [this, bytes] {
      for (const char byte : bytes) {
        const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
        int before = 0;
        ioctl(slave, FIONREAD, &before);
        if (write(master_, &byte, 1) != 1) failures.push_back("the terminal took no key");
        for (int i = 0; i < 1000; ++i) {
          int now = 0;
          ioctl(slave, FIONREAD, &now);
          if (now > before) break;
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        close(slave);
      }
    });
  }

  int master_;
  TestTime& time_;
  std::vector<std::vector<Key>> chunks_;
  bool keepsCount_;
  size_t next_ = 0;
  int answered_ = -1;  // the terminal's row of the last question answered
  int read_ = 0;       // the lines the count keeper has read
  std::string output_;
  term::testing::Teletype tty_;
  CountKeeper keeper_;
};

struct TextGame {
  std::vector<std::string> lines;  // what the terminal shows at the end
  std::string failures;            // one a line
  int quizRight = 0, balances = 0;
  bool controlsOnly = true;        // no escape sequence, only CR, LF, BS and BEL
};

// Plays `scriptFile` (of tests/e2e) as text in a child; keeping count, the
// player answers the quiz itself.
TextGame playAsText(const std::string& scriptFile, bool keepsCount) {
  TextGame game;
  const ScriptResult parsed = parseScript(testing::fileText(std::string(SPIEL_SOURCE_DIR "/tests/e2e/") + scriptFile));
  if (!parsed.ok) {
    game.failures = scriptFile + ": " + parsed.error;
    return game;
  }
  int report[2];
  if (pipe(report) != 0) return game;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    const int master = term::testing::ownPseudoTerminal("dumb");
    if (master < 0) _exit(2);
    TestTime time;
    LinePlayer player(master, time, parsed.script.chunks, keepsCount);
    time.beforeEachBlock([&player] { player.serve(); });
    const std::vector<TimeOfDay> readings =
        parsed.script.clock.empty() ? std::vector<TimeOfDay>{TimeOfDay{}} : parsed.script.clock;
    {
      auto host = openTerminalHost(ReseedClock(readings), &time).host;
      if (!host) _exit(2);
      runGame(*host);
    }
    player.serve();
    std::string out;
    for (const std::string& line : player.terminal().text()) out += line + '\n';
    out += '\0';
    for (const std::string& failure : player.failures) out += failure + '\n';
    for (const std::string& doubt : player.keeper().doubts()) out += doubt + '\n';
    if (!player.terminal().error.empty()) out += "the terminal: " + player.terminal().error + '\n';
    out += '\0' + std::to_string(player.keeper().rightAnswers()) + ' ' +
           std::to_string(player.keeper().balancesChecked());
    const bool controlsOnly = player.output().find('\x1b') == std::string::npos;
    out += controlsOnly ? " plain" : " escapes";
    for (size_t at = 0; at < out.size();) {
      const ssize_t n = write(report[1], out.data() + at, out.size() - at);
      if (n <= 0) _exit(3);
      at += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(report[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    game.failures = scriptFile + ": the game's child ended with status " + std::to_string(status);
    return game;
  }
  const size_t linesEnd = out.find('\0');
  const size_t failuresEnd = out.find('\0', linesEnd + 1);
  for (size_t at = 0; at < linesEnd;) {
    const size_t end = out.find('\n', at);
    game.lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  game.failures = out.substr(linesEnd + 1, failuresEnd - linesEnd - 1);
  std::sscanf(out.c_str() + failuresEnd + 1, "%d %d", &game.quizRight, &game.balances);
  game.controlsOnly = out.ends_with(" plain");
  return game;
}

// The lines a file holds, one a line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Every fixed script's game as the lines a player reads, each compared with
// what it must be (tests/e2e/text/NAME.lines): the words after each spin, the
// questions with the answers as typed, the hint printed again and again once,
// the end hint last.
TEST(TextGame, EachFixedScriptLineByLine) {
  for (const char* name : {"plain-round", "quiz", "credit-repay", "jail", "goal", "interrupt", "quiz-rounds"}) {
    const TextGame game = playAsText(std::string(name) + ".script", false);
    EXPECT_EQ(game.failures, "") << name;
    EXPECT_TRUE(game.controlsOnly) << name << ": an escape sequence went to a dumb terminal";
    const std::vector<std::string> expected =
        linesOf(testing::fileText(std::string(SPIEL_SOURCE_DIR "/tests/e2e/text/") + name + ".lines"));
    ASSERT_FALSE(expected.empty()) << name << ": no tests/e2e/text/" << name << ".lines";
    for (size_t i = 0; i < std::max(expected.size(), game.lines.size()); ++i) {
      const std::string got = i < game.lines.size() ? game.lines[i] : "(no line)";
      const std::string want = i < expected.size() ? expected[i] : "(no line)";
      EXPECT_EQ(got, want) << name << ", line " << i + 1 << ": got '" << got << "', expected '" << want << "'";
      if (got != want) break;
    }
  }
}

// A player who reads only the lines finds every quiz's answer: the last
// balance shown (20 DM before the first round), less what was repaid since,
// less the round's stake, plus what the spin's symbols pay; a losing
// combination takes everything. Every balance line the game then writes is
// what the player counted.
TEST(TextGame, APlayerWhoReadsTheLinesAnswersEveryQuizRight) {
  struct Case {
    const char* script;
    int quizzes;
  } cases[] = {{"quiz-rounds.script", 3}, {"quiz.script", 1}, {"credit-repay.script", 0}, {"plain-round.script", 0}};
  for (const Case& c : cases) {
    const TextGame game = playAsText(c.script, true);
    EXPECT_EQ(game.failures, "") << c.script;
    EXPECT_EQ(game.quizRight, c.quizzes) << c.script << ": got " << game.quizRight << " right answers, expected "
                                         << c.quizzes;
    EXPECT_GT(game.balances, 0) << c.script << ": no balance line to check the count with";
  }
}

}  // namespace
}  // namespace spiel
