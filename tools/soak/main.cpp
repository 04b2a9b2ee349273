// spielautomat-soak [ROUNDS] [--seed N] [--script FILE]: one long game.
//
// First a player that reads the screen plays ROUNDS rounds (10,000 unless
// given) and its keys and clock readings become a script. Then that script is
// replayed on the scripted host through the game's own entry, and the peak
// resident memory is read after 100 rounds and after the last. The replay must
// end exactly as the first game did.
//
// Exit status: 0 when both games agree and the peak grew by at most 5 %
// (a build with AddressSanitizer reports the figures but cannot judge them),
// 1 otherwise, 2 for unusable arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/round.h"
#include "host/scripted/capture.h"
#include "host/scripted/scripted_host.h"
#include "tools/soak/answering_host.h"
#include "tools/soak/memory_use.h"
#include "tools/soak/script_text.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC states AddressSanitizer through a macro and Clang through __has_feature. The Clang test is
// nested because a compiler without __has_feature could not parse the call in one combined
// condition.
#define SPIEL_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPIEL_SOAK_ASAN 1
#endif
#endif

namespace {

using namespace spiel;

// Rounds the replay plays before its first memory reading. ROUNDS must exceed this, or that
// reading would never be taken.
constexpr int kEarlyRounds = 100;
// A fraction of the early peak: from 20000 kB the last reading may reach 21000 kB.
constexpr double kAllowedGrowth = 0.05;

struct Options {
  int rounds = 10000;
  uint32_t seed = 1;
  std::string scriptPath;
};

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A flag given last has no value, so it fails this test and, starting with '-', ends in the
    // usage error below.
    if ((arg == "--seed" || arg == "--script") && i + 1 < argc) {
      if (arg == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
      else options.scriptPath = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      options.rounds = std::atoi(argv[i]);
      // atoi gives 0 for a word that does not start with a number, so this refuses such words
      // along with games too short for the early reading.
      if (options.rounds <= kEarlyRounds) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The memory readings of the replay, taken as its rounds pass.
class MemoryWatch : public ReplayRecorder {
 public:
  // The host's constructor takes the recorder, so the recorder can learn of the host only
  // afterwards. This must be called before the game runs, because onWait reads through the
  // pointer.
  void follow(const ScriptedHost& host) { host_ = &host; }
  void onWait(int, const Display&) override {
    // Taken once, at the first wait where the count has passed 100, so when it stands at 101 and
    // 100 rounds are complete. Later waits leave the reading alone.
    if (!early && host_->reseeds() > kEarlyRounds) early = soak::memoryUse();
  }
  void onEnd(const Display& display) override {
    // Read before rowTexts builds its strings, so that they are not part of the figure.
    last = soak::memoryUse();
    endRows = rowTexts(display);
  }
  void onExhausted() override {}

  // Empty until its reading is taken; main treats an empty one as a failure.
  std::optional<soak::MemoryUse> early, last;
  std::vector<std::string> endRows;

 private:
  const ScriptedHost* host_ = nullptr;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What outlives the first game: its host and state are gone once playAnswering returns. Filled
// only when that game succeeded.
struct Played {
  soak::SoakCounts counts;
  uint64_t scrolls = 0;
  uint32_t beeps = 0;
  std::vector<std::string> endRows;
  std::string scriptText;
  size_t chunks = 0;
};

// The first game, with the state in view of the player.
bool playAnswering(const Options& options, Played& played) {
  soak::AnsweringHost host(options.rounds, options.seed);
  GameState game;
  // Must come before runGame, since the player reads the state at its first wait to check the
  // debt.
  host.watch(game);
  runGame(host, game);
  // Tested before the way the game ended, because a failed expectation makes waitForKeys return
  // false and its message tells the wait and round.
  if (!host.problem().empty()) {
    std::fprintf(stderr, "soak: %s\n", host.problem().c_str());
    return false;
  }
  // The player types a lower-case "n" to the continue question only once the rounds are used up;
  // its other answers there include "N" but not "n". So this text in the state shows that the last
  // answer arrived.
  if (!host.ended() || host.counts().rounds != options.rounds || game.continueAnswer != "n") {
    std::fprintf(stderr, "soak: the game ended after %d rounds, not by the last answer\n", host.counts().rounds);
    return false;
  }
  played.counts = host.counts();
  played.scrolls = host.scrolls();
  played.beeps = host.beeps();
  played.endRows = host.endRows();
  played.scriptText = soak::scriptText(host.script());
  played.chunks = host.script().chunks.size();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: spielautomat-soak [ROUNDS > %d] [--seed N] [--script FILE]\n", kEarlyRounds);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  // On the heap so that it can be freed before the replay is measured.
  auto played = std::make_unique<Played>();
  if (!playAnswering(options, *played)) return 1;
  const soak::SoakCounts& c = played->counts;
  std::printf("played: %d rounds, %d waits in %.1f s\n", c.rounds, c.waits, secondsSince(start));
  std::printf("  quiz answers: %d right, %d wrong\n", c.quizRight, c.quizWrong);
  std::printf("  loans: %d taken, %d credit answers without one; repayments: %d\n", c.loans, c.noLoan, c.repayments);
  std::printf("  refused lines: %d unusable, %d overflows, %d type errors, %d texts\n", c.refusedUnusable,
              c.refusedOverflow, c.refusedType, c.refusedText);
  std::printf("  %d overlong lines, %d edited lines, %d keys typed ahead (%d floods); %u beeps, %llu scrolls\n",
              c.longLines, c.editedLines, c.typedAhead, c.floods, played->beeps,
              static_cast<unsigned long long>(played->scrolls));
  if (!options.scriptPath.empty()) {
    std::ofstream out(options.scriptPath, std::ios::binary);
    out << played->scriptText;
    out.close();  // what is still buffered may fail to write too
    if (!out) {
      std::fprintf(stderr, "soak: cannot write %s\n", options.scriptPath.c_str());
      return 1;
    }
  }

  // The replay runs from the parsed text, not from the script in memory, so an error in writing or
  // reading shows up. The chunk count is compared as well, since a successful parse alone would
  // not reveal a lost chunk.
  ScriptResult parsed = parseScript(played->scriptText);
  if (!parsed.ok || parsed.script.chunks.size() != played->chunks) {
    std::fprintf(stderr, "soak: the written script does not read back (line %d: %s)\n", parsed.errorLine,
                 parsed.error.c_str());
    return 1;
  }
  // Copied out because c refers into *played, which is released below.
  const int waits = c.waits;
  const int rounds = c.rounds;
  const std::vector<std::string> endRows = played->endRows;
  // Released before the peak is reset, so that the first game's script text does not count towards
  // the replay's starting size.
  played.reset();
  const bool peakReset = soak::resetPeak();

  start = std::chrono::steady_clock::now();
  MemoryWatch recorder;
  // The host keeps the recorder's address, so the recorder is declared first and destroyed last.
  ScriptedHost host(std::move(parsed.script), &recorder);
  recorder.follow(host);
  runGame(host);
  std::printf("replayed: %d rounds, %d waits in %.1f s\n", host.reseeds(), host.waits(), secondsSince(start));
  if (!host.ended() || host.reseeds() != rounds || host.waits() != waits || recorder.endRows != endRows) {
    std::fprintf(stderr, "soak: the replay did not end as the game it replays\n");
    return 1;
  }
  // A peak that could not be read stays at -1. Refusing zero and below also keeps the division
  // below valid.
  if (!recorder.early || !recorder.last || recorder.early->peakKb <= 0) {
    std::fprintf(stderr, "soak: no memory readings (needs /proc/self/status)\n");
    return 1;
  }
  const double early = static_cast<double>(recorder.early->peakKb);
  const double last = static_cast<double>(recorder.last->peakKb);
  // Relative to the early peak: 20000 kB growing to 20900 kB gives 0.045, printed as +4.50 %,
  // which passes; 21100 kB gives 0.055 and fails.
  const double growth = (last - early) / early;
  std::printf("peak RSS%s: %lld kB after %d rounds, %lld kB after %d rounds (%+.2f %%, goal within %.0f %%)\n",
              peakReset ? " of the replay" : " (not resettable: includes the first game)",
              static_cast<long long>(recorder.early->peakKb), kEarlyRounds,
              static_cast<long long>(recorder.last->peakKb), rounds, growth * 100, kAllowedGrowth * 100);
  std::printf("RSS: %lld kB after %d rounds, %lld kB after %d rounds\n",
              static_cast<long long>(recorder.early->residentKb), kEarlyRounds,
              static_cast<long long>(recorder.last->residentKb), rounds);
#ifdef SPIEL_SOAK_ASAN
  std::printf("(AddressSanitizer holds freed memory back, so the growth is not judged in this build)\n");
  return 0;
#else
  return growth <= kAllowedGrowth ? 0 : 1;
#endif
}
