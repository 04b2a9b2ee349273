// The whole game on the scripted host with arbitrary key chunks and clock
// readings, bounded in rounds. It must never crash and never hang: every wait
// takes a chunk or finds none left and ends the game. At every wait and at the
// end the page, the cursor and the cell record agree (tests/fuzz/display_checks.h).
//
// Input: lines. A line "@HHMMSSCC" is a clock reading; any other line is one
// chunk of keys, in which a zero byte and the next byte form an extended key
// and every other byte is an ordinary key. A newline can therefore not be typed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/round.h"
#include "host/scripted/scripted_host.h"
#include "tests/fuzz/bounded_host.h"
#include "tests/fuzz/display_checks.h"

namespace spiel {
namespace {

// Enough rounds to reach credit, jail and repayment; more only slow the search.
constexpr int kMaxRounds = 4;

class CheckingRecorder : public ReplayRecorder {
 public:
  void onWait(int n, const Display& display) override {
    if (n != waits + 1) fuzz::fail("wait " + std::to_string(n) + " after " + std::to_string(waits));
    waits = n;
    fuzz::checkDisplay(display, "at a wait");
  }
  void onEnd(const Display& display) override {
    ++ends;
    fuzz::checkDisplay(display, "at the end");
  }
  void onExhausted() override { ++exhausted; }

  int waits = 0, ends = 0, exhausted = 0;
};

bool isClockLine(std::string_view line) {
  if (line.size() != 9 || line[0] != '@') return false;
  for (char c : line.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Readings outside the day are folded into it, so every clock line counts.
TimeOfDay clockOf(std::string_view line) {
  const auto two = [&](size_t at) { return (line[at] - '0') * 10 + (line[at + 1] - '0'); };
  return TimeOfDay{two(1) % 24, two(3) % 60, two(5) % 60, two(7)};
}

Script scriptOf(std::string_view input) {
  Script script;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    if (line.empty()) continue;
    if (isClockLine(line)) {
      script.clock.push_back(clockOf(line));
      continue;
    }
    std::vector<Key> keys;
    for (size_t i = 0; i < line.size(); ++i) {
      const auto byte = static_cast<uint8_t>(line[i]);
      if (byte != 0) keys.push_back(Key::ordinary(byte));
      else keys.push_back(Key::extended(i + 1 < line.size() ? static_cast<uint8_t>(line[++i]) : uint8_t{0}));
    }
    script.chunks.push_back(std::move(keys));
  }
  return script;
}

}  // namespace
}  // namespace spiel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spiel;
  Script script = scriptOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t chunks = script.chunks.size();
  CheckingRecorder recorder;
  fuzz::BoundedHost host(std::move(script), recorder, kMaxRounds);
  runGame(host);

  const ScriptedHost& inner = host.inner();
  // Each wait but the last took a chunk; the last may have found none.
  if (static_cast<size_t>(inner.waits()) > chunks + 1) {
    fuzz::fail(std::to_string(inner.waits()) + " waits for " + std::to_string(chunks) + " chunks");
  }
  if (inner.reseeds() > kMaxRounds + 1) fuzz::fail("the game went on after the host was closed");
  // Exactly one way out: an end of the game (or the close), or the script running out.
  if (recorder.ends + recorder.exhausted != 1 || inner.ended() == inner.exhausted()) {
    fuzz::fail("the game stopped " + std::to_string(recorder.ends) + " times by its end and " +
               std::to_string(recorder.exhausted) + " times by the script");
  }
  if (!host.closed() && inner.exhausted() && static_cast<size_t>(inner.waits()) != chunks + 1) {
    fuzz::fail("the script ran out with chunks left");
  }
  return 0;
}
