// Keeps what a scripted game showed at each wait and at its end, in memory,
// for tests and tools that read a game back.
#pragma once

#include <optional>
#include <string>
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

}  // namespace spiel
