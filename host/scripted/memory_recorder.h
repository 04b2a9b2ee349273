// Keeps what a scripted game showed at each wait and at its end, in memory,
// for tests and tools that read a game back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/scripted/scripted_host.h"

namespace spiel {

struct Snapshot {
  DisplayMode mode = DisplayMode::Text;
  Cursor cursor;
  std::vector<std::string> rows;  // code page 437, full grid width
  uint32_t beeps = 0;
  std::vector<uint8_t> pixels;    // only when the recorder keeps pages
  int width = 0, height = 0;
};

class MemoryRecorder : public ReplayRecorder {
 public:
  explicit MemoryRecorder(bool keepPages = false) : keepPages_(keepPages) {}
  void onWait(int n, const Display& display) override;
  void onEnd(const Display& display) override;
  void onExhausted() override { exhausted = true; }

  std::vector<Snapshot> waits;
  std::optional<Snapshot> end;
  bool exhausted = false;

 private:
  Snapshot take(const Display& display) const;
  bool keepPages_;
};

struct PlayedGame {
  MemoryRecorder record;
  bool ended = false;
  int reseeds = 0;
};

// Plays a whole game from a script text; the script must parse.
PlayedGame playScript(std::string_view scriptText, bool keepPages = false);

// The keys of one `keys` directive text, e.g. "ab\\k{Left}\\r".
std::vector<Key> keysOf(std::string_view keysText);

}  // namespace spiel
