#include "tests/pacing/pacing_scenarios.h"

#include <cstdint>
#include <optional>
#include <string>

#include "game/cabinet.h"
#include "game/credit.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "screen/screen.h"

namespace spiel::testing {
namespace {

constexpr int64_t kSecond = TestTime::kSecond;

// Tick n after a page, as the frame clock counts it: rounded up to the nanosecond.
int64_t ticks(int64_t n) { return (n * kSecond + 59) / 60; }

// Ticks are counted from the frame clock's own origin, a page's time from
// another; the two roundings differ by a nanosecond at most.
bool sameTime(int64_t a, int64_t b) { return a - b <= 1 && b - a <= 1; }

std::string rowText(const Display& d, int row) {
  std::string text;
  for (int column = 1; column <= d.columns(); ++column) text += static_cast<char>(d.cell(row, column).shown());
  return text;
}

std::string inTicks(int64_t ns) { return std::to_string(static_cast<double>(ns) * 60 / static_cast<double>(kSecond)); }

std::string at(int64_t t) { return std::to_string(t - TestTime::kStart) + " ns"; }

// The host under test as the game calls it, each call noted with the test
// clock's time when it returned (a wait: when it began); the scenario reacts
// to what it sees, as a player would.
class Recorder final : public Host {
 public:
  enum class Kind : uint8_t { Present, Hold, Wait };
  struct Call {
    Kind kind;
    int64_t at;
    int ticks;
    std::string row3, row1;  // what the page showed there
  };

  Recorder(Host& inner, TestTime& time) : inner_(inner), time_(time) {}

  bool present(const Display& d, KeyQueue& keys) override {
    const bool ok = inner_.present(d, keys);
    calls.push_back({Kind::Present, time_.t(), 1, rowText(d, 3), rowText(d, 1)});
    if (onPresent) onPresent(d);
    return ok;
  }
  bool hold(const Display& d, int n, KeyQueue& keys) override {
    const bool ok = inner_.hold(d, n, keys);
    calls.push_back({Kind::Hold, time_.t(), n, {}, {}});
    return ok;
  }
  bool waitForKeys(const Display& d, KeyQueue& keys) override {
    calls.push_back({Kind::Wait, time_.t(), 0, rowText(d, 3), rowText(d, 1)});
    ++waits;
    if (onWait) onWait(waits);
    return inner_.waitForKeys(d, keys);
  }
  void beep() override { inner_.beep(); }
  TimeOfDay timeOfDay() override { return inner_.timeOfDay(); }
  void end(const Display& last, StopReason why) override { inner_.end(last, why); }
  void describe(std::string_view words) override { inner_.describe(words); }

  std::vector<Call> calls;
  int waits = 0;
  std::function<void(const Display&)> onPresent;
  std::function<void(int wait)> onWait;

 private:
  Host& inner_;
  TestTime& time_;
};

// Every page after the recording's `first` up to its `last`: a present comes
// on its own tick (a page that goes by undrawn at most a tick early, as the
// game runs at most a tick ahead; the last one exactly), a stretch ends on
// the tick its length gives.
std::string onTheirTicks(const std::vector<Recorder::Call>& calls, size_t first, size_t last) {
  const int64_t origin = calls[first].at;
  int64_t tick = 0;
  int onTime = 0, presents = 0;
  for (size_t i = first + 1; i <= last; ++i) {
    const Recorder::Call& c = calls[i];
    if (c.kind == Recorder::Kind::Wait) return "a wait came where the pages run";
    tick += c.ticks;
    const int64_t due = origin + ticks(tick);
    if (c.kind == Recorder::Kind::Hold) {
      if (!sameTime(c.at, due)) return "a still stretch up to tick " + std::to_string(tick) + " ended at " + at(c.at) +
                              ", expected " + at(due);
      continue;
    }
    ++presents;
    if (sameTime(c.at, due)) ++onTime;
    if (c.at + 1 < origin + ticks(tick - 1) || c.at > due + 1) {
      return "the page of tick " + std::to_string(tick) + " came at " + at(c.at) + ", expected " + at(due);
    }
  }
  if (!sameTime(calls[last].at, origin + ticks(tick))) return "the last page came at " + at(calls[last].at) + ", expected " + at(origin + ticks(tick));
  if (onTime * 2 < presents) {
    return std::to_string(onTime) + " of " + std::to_string(presents) + " pages came on their ticks";
  }
  return {};
}

std::string spin(Host& host, TestTime& time, const TypeKeys&) {
  Recorder rec(host, time);
  Screen screen(rec);
  drawCabinet(screen);
  RandomSource random;
  random.reseedFromClock({10, 0, 0, 0});
  GameState game;
  animateSpin(game, screen, random);
  // The page after the spin comes on the tick after its last.
  screen.locate(1, 1);
  screen.printLine("Ende");
  if (rec.calls.size() < 60) return "only " + std::to_string(rec.calls.size()) + " calls for a spin";
  if (rec.calls.back().row1.rfind("Ende", 0) != 0) return "the last page is not the one after the spin";
  return onTheirTicks(rec.calls, 0, rec.calls.size() - 1);
}

// From the hint's present at `hint` to the first page after the window:
// empty when that is 251 ticks, else what it was. `next` is that page's call.
std::string windowOf251Ticks(const std::vector<Recorder::Call>& calls, size_t hint, size_t& next) {
  next = hint + 1;
  while (next < calls.size() && calls[next].kind != Recorder::Kind::Present) ++next;
  if (next >= calls.size()) return "no page after the window";
  const int64_t length = calls[next].at - calls[hint].at;
  if (sameTime(length, ticks(251))) return {};
  return "the window lasted " + std::to_string(length) + " ns (" + inTicks(length) + " ticks), expected 251 ticks";
}

// The repayment window: from the hint to the page after it, 251 ticks,
// whenever a `z` comes into it (never, with `keyAfter` empty).
std::string repaymentWindow(Host& host, TestTime& time, const TypeKeys& type, std::optional<int64_t> keyAfter) {
  Recorder rec(host, time);
  Screen screen(rec);
  screen.setGraphicsMode(9);
  GameState game;
  std::optional<size_t> hint;
  rec.onPresent = [&](const Display& d) {
    if (hint || rowText(d, 3).rfind("Falls Sie", 0) != 0) return;
    hint = rec.calls.size() - 1;
    if (keyAfter) time.plan(time.t() + *keyAfter, [&type] { type("z"); });
  };
  rec.onWait = [&](int) { time.plan(time.t() + kSecond / 2, [&type] { type("7\r"); }); };
  if (!offerRepayment(game, screen)) return "the game stopped in the window";
  screen.locate(10, 1);
  screen.printLine("Weiter");
  if (!screen.running()) return "the game stopped";
  if (!hint) return "no hint";
  // The stretch, then the first page after it: the debt line, or the page of the test.
  size_t next = 0;
  if (std::string fault = windowOf251Ticks(rec.calls, *hint, next); !fault.empty()) return fault;
  const bool repaid = game.repayAmount == 7;
  if (keyAfter && !repaid) return "the z typed into the window was not taken";
  if (!keyAfter && repaid) return "a repayment without a key";
  return onTheirTicks(rec.calls, *hint, next);
}

// A paste into the window: it neither stretches it nor loses keys.
std::string floodIntoTheWindow(Host& host, TestTime& time, const TypeKeys& type) {
  constexpr size_t kKeys = 10'000;
  Recorder rec(host, time);
  Screen screen(rec);
  screen.setGraphicsMode(9);
  GameState game;
  bool typed = false;
  rec.onPresent = [&](const Display& d) {
    if (typed || rowText(d, 3).rfind("Falls Sie", 0) != 0) return;
    typed = true;
    time.plan(time.t() + kSecond, [&type] { type(std::string(kKeys, 'x')); });
  };
  const size_t before = rec.calls.size();
  if (!offerRepayment(game, screen)) return "the game stopped in the window";
  screen.locate(10, 1);
  screen.printLine("Weiter");
  size_t hint = before;
  while (hint < rec.calls.size() && rec.calls[hint].row3.rfind("Falls Sie", 0) != 0) ++hint;
  size_t next = 0;
  if (std::string fault = windowOf251Ticks(rec.calls, hint, next); !fault.empty()) return fault;
  // The poll took the first; the rest wait for the next line input.
  size_t left = 0;
  while (!screen.pollKey().empty()) ++left;
  if (left + 1 != kKeys) return std::to_string(left + 1) + " of " + std::to_string(kKeys) + " keys arrived";
  return {};
}

// Ctrl+C at a prompt: the message, then a pause of 29 ticks in which keys
// are thrown away, then a wait for the key that ends the program.
std::string interruptPause(Host& host, TestTime& time, const TypeKeys& type) {
  Recorder rec(host, time);
  Screen screen(rec);
  screen.setGraphicsMode(9);
  std::optional<int64_t> message, secondWait;
  rec.onWait = [&](int n) {
    if (n == 1) time.plan(time.t() + kSecond / 2, [&type] { type("\x03"); });
    if (n == 2) {
      secondWait = time.t();
      time.plan(time.t() + kSecond, [&type] { type("x"); });
    }
  };
  rec.onPresent = [&](const Display& d) {
    if (message) return;
    for (int row = 1; row <= kRows; ++row) {
      if (rowText(d, row).rfind("Beliebige Taste", 0) != 0) continue;
      message = time.t();
      // Typed during the pause: it must not answer the message.
      time.plan(time.t() + kSecond / 5, [&type] { type("a"); });
    }
  };
  (void)screen.inputText("Frage");
  if (!message) return "no message after Ctrl+C";
  if (!secondWait) return "no wait for the key after the pause: a key typed during it answered the message";
  if (screen.stopReason() != StopReason::Interrupted) return "the program did not end as interrupted";
  if (!sameTime(*secondWait - *message, ticks(29))) {
    return "the pause lasted " + inTicks(*secondWait - *message) + " ticks, expected 29";
  }
  return {};
}

// A key typed at a prompt shows within a tick.
std::string echo(Host& host, TestTime& time, const TypeKeys& type) {
  Recorder rec(host, time);
  Screen screen(rec);
  screen.setGraphicsMode(9);
  std::optional<int64_t> typedAt;
  rec.onWait = [&](int n) {
    if (n == 1) {
      typedAt = time.t() + 2 * kSecond + 345'678'901;
      time.plan(*typedAt, [&type] { type("a"); });
    }
    if (n == 2) time.plan(time.t() + kSecond / 2, [&type] { type("\r"); });
  };
  const std::optional<std::string> answer = screen.inputText("Frage");
  if (answer != "a") return "the answer is not the key typed";
  for (size_t i = 0; i + 1 < rec.calls.size(); ++i) {
    if (rec.calls[i].kind != Recorder::Kind::Wait) continue;
    const Recorder::Call& shown = rec.calls[i + 1];
    if (shown.kind != Recorder::Kind::Present) return "no page after the key";
    if (shown.at < *typedAt || shown.at > *typedAt + ticks(1) + 1) {
      return "the echo came " + std::to_string(shown.at - *typedAt) + " ns after the key, expected within a tick";
    }
    return {};
  }
  return "no wait";
}

}  // namespace

const std::vector<PacingScenario>& pacingScenarios() {
  static const std::vector<PacingScenario> scenarios{
      {"a spin's pages each on their own tick", spin},
      {"the repayment window without a key",
       [](Host& h, TestTime& t, const TypeKeys& k) { return repaymentWindow(h, t, k, std::nullopt); }},
      {"the repayment window with a z after 0.1 s",
       [](Host& h, TestTime& t, const TypeKeys& k) { return repaymentWindow(h, t, k, kSecond / 10); }},
      {"the repayment window with a z after 1 s",
       [](Host& h, TestTime& t, const TypeKeys& k) { return repaymentWindow(h, t, k, kSecond); }},
      {"the repayment window with a z after 2 s",
       [](Host& h, TestTime& t, const TypeKeys& k) { return repaymentWindow(h, t, k, 2 * kSecond); }},
      {"the repayment window with a z after 3 s",
       [](Host& h, TestTime& t, const TypeKeys& k) { return repaymentWindow(h, t, k, 3 * kSecond); }},
      {"the repayment window with a z after 4 s",
       [](Host& h, TestTime& t, const TypeKeys& k) { return repaymentWindow(h, t, k, 4 * kSecond); }},
      {"the repayment window with 10,000 keys pasted into it", floodIntoTheWindow},
      {"the pause after an interrupt", interruptPause},
      {"a key's echo at a prompt", echo},
  };
  return scenarios;
}

}  // namespace spiel::testing
