// What every interactive host's pacing must do, played with the game's own
// stages on a host that runs on a test's clock: a spin's pages each on their
// own tick, the repayment window 251 ticks long whenever a key comes into it,
// the pause after an interrupt its 29 ticks, a key's echo within a tick.
// Each scenario returns what went wrong, empty when nothing did.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/host.h"
#include "tests/pacing/test_time.h"

namespace spiel::testing {

// Makes keys (code page 437 bytes; 0x03 is Ctrl+C, 0x0D Enter) arrive at the
// host under test as its machine delivers them.
using TypeKeys = std::function<void(std::string_view keys)>;

struct PacingScenario {
  const char* name;
  std::string (*play)(Host& host, TestTime& time, const TypeKeys& type);
};

// Every scenario, in a fixed order.
const std::vector<PacingScenario>& pacingScenarios();

}  // namespace spiel::testing
